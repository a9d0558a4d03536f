#pragma once
#include "platform/core/class_info.h"

namespace game {

// A rocket in flight: pushed along its forward axis every frame, gone after `waitTime`
// seconds. Each contact leaves a copy of `explosion`; an enemy vehicle ("Enemy"-tagged "Tank"
// or "Jet") it hits is destroyed and counts 1 or 4 kills; anything but the terrain ends it.
class rocket : public zf::ComponentOf<rocket> {
public:
    static constexpr const char* kClassName = "rocket";
    static void describe(zf::ClassBuilder<rocket>& b);

    float speed = 100.0f;
    zf::Ref<zf::SceneObject> explosion;
    float waitTime = 5.0f;

    // The lifetime starts.
    void beforeFirstFrame() override;
    // The forward push.
    void everyFrame() override;
    void onContactBegin(const zf::Contact& contact) override;

    // The scoring, explosion and end of a contact with `other`.
    void hit(zf::SceneObject& other);
};

}  // namespace game
