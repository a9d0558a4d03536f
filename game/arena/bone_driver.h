#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {
class ClipPlayer;
}

namespace game {

// Moves the bones below its object by the pose of the ClipPlayer on the same object, so that
// colliders on the bones follow the clips as the body is drawn. The clips name a bone's part
// "<partPrefix><bone name>" (for example "bone:LeftUpLeg"): names no object carries, so the
// renderer, which poses objects named like parts, does not turn a driven bone a second time.
// A bone's pose is laid over the local rotation and position it had before the first frame.
class BoneDriver : public zf::ComponentOf<BoneDriver> {
public:
    static constexpr const char* kClassName = "BoneDriver";
    static void describe(zf::ClassBuilder<BoneDriver>& b);

    std::string partPrefix = "bone:";

    // Finds the descendants whose parts the clips animate and keeps their rest transforms.
    void beforeFirstFrame() override;
    // Every driven bone takes the current pose (after the frame steps, so a clip started in a
    // frame step shows the same frame).
    void afterEveryFrame() override;

private:
    struct Bone {
        zf::Ref<zf::SceneObject> object;
        std::string part;
        zf::Vec3 restPosition{0.0f};
        zf::Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void collect(zf::SceneObject& object, const zf::ClipPlayer& clips);

    std::vector<Bone> bones_;
};

}  // namespace game
