/*
 * Poses an object's descendants from the clips it plays: a depth-first walk before the first frame
 * keeps each animated part with its rest transform, and after every frame the current pose is
 * applied to that rest.
 */
#include "game/arena/bone_driver.h"

#include "platform/anim/clip_player.h"
#include "platform/core/scene_object.h"

namespace game {

void BoneDriver::describe(zf::ClassBuilder<BoneDriver>& b) { b.field("partPrefix", &BoneDriver::partPrefix); }

void BoneDriver::beforeFirstFrame() {
    bones_.clear();
    const auto* clips = object().get<zf::ClipPlayer>();
    if (!clips) return;
    for (zf::SceneObject* child : object().children()) collect(*child, *clips);
}

void BoneDriver::collect(zf::SceneObject& o, const zf::ClipPlayer& clips) {
    std::string part = partPrefix + o.name();
    // A part is animated when some held clip has a track for it; its pose reads as present.
    if (clips.partPose(part)) bones_.push_back({&o, std::move(part), o.localPosition(), o.localRotation()});
    // The walk goes on below a bone without a track, so animated bones further down are still
    // found.
    for (zf::SceneObject* child : o.children()) collect(*child, clips);
}

void BoneDriver::afterEveryFrame() {
    const auto* clips = object().get<zf::ClipPlayer>();
    if (!clips) return;
    for (const Bone& bone : bones_) {
        zf::SceneObject* o = bone.object.get();
        if (!o) continue;
        const zf::PartPose* pose = clips->partPose(bone.part);
        if (!pose) continue;
        // Starting from the rest values each time keeps the offsets from adding up over the
        // frames.
        o->setLocalPosition(bone.restPosition + pose->offset);
        o->setLocalRotation(bone.restRotation * zf::quatFromEuler(pose->rotation));
    }
}

}  // namespace game
