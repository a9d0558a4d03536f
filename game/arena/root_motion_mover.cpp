#include "game/arena/root_motion_mover.h"

#include "platform/anim/animation_state_machine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/capsule_mover.h"

namespace game {

void RootMotionMover::describe(zf::ClassBuilder<RootMotionMover>&) {}

void RootMotionMover::beforeFirstFrame() {
    auto* machine = object().get<zf::AnimationStateMachine>();
    if (!machine || !object().get<zf::CapsuleMover>()) return;
    // The handler lives in the state machine, on this same object, so it holds the object and
    // not this component. The mover is looked up at each move: it may have been switched off
    // (a dead body) or removed, and a mover that is not live does not move.
    zf::SceneObject* self = &object();
    machine->setRootMotionHandler([self](zf::Vec3 delta) {
        if (auto* mover = self->get<zf::CapsuleMover>()) mover->move(delta);
    });
}

}  // namespace game
