#pragma once
#include "platform/kits/firearm.h"

namespace zf {

// A launcher: loads, reloads and clicks as a Firearm does, but each round is a copy of `rocket`
// spawned at the muzzle, pointing where the view aims; the rocket flies and scores by itself.
class RocketLauncher : public ComponentOf<RocketLauncher, Firearm> {
public:
    static constexpr const char* kClassName = "RocketLauncher";
    static void describe(ClassBuilder<RocketLauncher>& b);

    Ref<SceneObject> rocket;

    RocketLauncher();

protected:
    void discharge(Vec3 origin, Vec3 direction) override;
};

}  // namespace zf
