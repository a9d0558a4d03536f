/*
 * Each frame turns the two movement axes from the object's own directions into a world velocity
 * and hands it to the capsule mover, if there is one.
 */
#include "game/arena/fps_player_ctrl.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_mover.h"

namespace game {

void FPSPlayerCtrl::describe(zf::ClassBuilder<FPSPlayerCtrl>& b) {
    b.field("speed", &FPSPlayerCtrl::speed).field("moveVector", &FPSPlayerCtrl::moveVector);
}

void FPSPlayerCtrl::everyFrame() {
    const auto* input = engine().find<zf::Input>();
    if (!input) return;
    const zf::Vec3 local{input->axis("Horizontal"), 0.0f, input->axis("Vertical")};
    // Stored even when no mover takes it; without an input system the last value stays.
    moveVector = object().transformDirection(local) * speed;
    if (auto* mover = object().get<zf::CapsuleMover>()) mover->simpleMove(moveVector);
}

}  // namespace game
