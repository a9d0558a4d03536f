#pragma once
#include "platform/core/class_info.h"

namespace zf {
class RigidBody;
}

namespace game {

// A spawn point that keeps at most one live zombie: when its zombie has died (or before the
// first) and the player is more than 40 units away, it releases a copy of its template.
class ZombieBirthPointCtrl : public zf::ComponentOf<ZombieBirthPointCtrl> {
public:
    static constexpr const char* kClassName = "ZombieBirthPointCtrl";
    static void describe(zf::ClassBuilder<ZombieBirthPointCtrl>& b);

    // The player must be farther than this for a zombie to be released.
    static constexpr float kReleaseDistance = 40.0f;

    // --- scene settings and state ------------------------------------------------------------
    // The zombie to release; its root carries a ZombieCtrl and a rigid body.
    zf::Ref<zf::SceneObject> plintZombie;
    // The body of the zombie released last.
    zf::Ref<zf::RigidBody> clone;
    // No live zombie from this point.
    bool myZombieIsDead = true;

    // --- hooks -------------------------------------------------------------------------------
    // Releases a zombie when the point is empty and the player far enough away.
    void everyFrame() override;

    // Zombies this point has released so far.
    int released() const { return released_; }

private:
    int released_ = 0;
    bool reportedMissing_ = false;
};

}  // namespace game
