#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/collision_flags.h"

namespace zf {

// Moves one upright capsule (given by its middle) through a Bullet world for the mover:
// sweeps that stop a skin short of what they hit, collide-and-slide, and pushing out of
// overlaps. Positions are the capsule's middle.
class CapsuleSweeper {
public:
    struct Cast {
        float travel = 0.0f;  // how far the capsule may go
        bool hit = false;     // something within the length plus the skin
        Vec3 normal{0.0f};
        Vec3 contact{0.0f};  // where the lower cap touched (for hits from below)
    };

    // `self` is the mover's own collision object (set at the capsule's place by depenetrate);
    // colliders on layers outside `layerMask` are passed through.
    CapsuleSweeper(btCollisionWorld& world, const btConvexShape& shape, btCollisionObject& self, float radius,
                   float halfCylinder, float skin, float slopeLimitDegrees, unsigned layerMask);

    // From `from` along unit `direction` for up to `length`.
    Cast cast(Vec3 from, Vec3 direction, float length) const;
    // Collide-and-slide of `motion`: walls and slopes too steep to walk stop it, walkable
    // slopes and ledges no higher than `climbTop` (world height) are climbed along.
    Vec3 slide(Vec3 from, Vec3 motion, float climbTop, CollisionFlags& flags) const;
    // Whether a touch of the lower cap at `contact` is the edge of a walkable ledge no higher
    // than `top` (as opposed to a steep slope or a taller ledge): the surface just beyond it,
    // along `ahead`, is walkable and no higher than `top`.
    bool ledgeBeyond(Vec3 contact, Vec3 ahead, float top) const;
    // The nearest place out of static and kinematic solids that the capsule at `at` overlaps.
    Vec3 depenetrate(Vec3 at) const;
    bool walkable(Vec3 normal) const { return normal.y >= walkableCos_; }
    // Where a normal puts a touch: below (walkable), above (facing down) or at the side.
    CollisionFlags classify(Vec3 normal) const;
    float radius() const { return radius_; }
    float halfCylinder() const { return halfCylinder_; }

private:
    btCollisionWorld& world_;
    const btConvexShape& shape_;
    btCollisionObject& self_;
    float radius_;
    float halfCylinder_;
    float skin_;
    float walkableCos_;
    unsigned layerMask_;
};

}  // namespace zf
