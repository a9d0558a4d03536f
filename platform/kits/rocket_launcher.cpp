#include "platform/kits/rocket_launcher.h"

#include "platform/core/scene.h"

namespace zf {

void RocketLauncher::describe(ClassBuilder<RocketLauncher>& b) {
    b.inherit<Firearm>().field("rocket", &RocketLauncher::rocket);
}

RocketLauncher::RocketLauncher() {
    damage = 0.0f;
    fireRate = 1.0f;
    spread = 0.0f;
    clipSize = 1;
    loaded = 1;
    startReserve = 6;
    reloadTime = 2.0f;
    kick = 0.12f;
}

void RocketLauncher::discharge(Vec3 origin, Vec3 direction) {
    if (!rocket) return;
    // Aimed where the view looks, so the rocket meets the crosshair's target.
    SceneObject& m = muzzleObject();
    const Vec3 target = origin + direction * range;
    scene().spawn(*rocket, m.position(), lookRotationOr(target - m.position(), m.rotation()));
}

}  // namespace zf
