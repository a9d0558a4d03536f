#pragma once
#include "platform/physics/collider.h"
#include "platform/physics/collision_flags.h"
#include "platform/physics/physics_world.h"

namespace zf {

// A character's upright capsule, moved by game code rather than by forces: each move sweeps
// the capsule through the world and slides along what it meets, climbs steps up to
// `stepOffset`, refuses slopes steeper than `slopeLimit` and stops under ceilings. Moves take
// effect at once, inside the caller's step. To the rest of the world it is a solid, kinematic
// capsule that rays, triggers and bodies see.
class CapsuleMover : public ComponentOf<CapsuleMover, Collider> {
public:
    static constexpr const char* kClassName = "CapsuleMover";
    static void describe(ClassBuilder<CapsuleMover>& b);

    // Offset of the capsule's middle from the object's position, in world axes.
    Vec3 center{0.0f};
    float radius = 0.5f;
    // End to end, caps included; below two radii it is a sphere.
    float height = 2.0f;
    // Tallest ledge climbed without jumping, in metres.
    float stepOffset = 0.3f;
    // Steepest walkable slope, in degrees.
    float slopeLimit = 45.0f;
    // The gap kept between the capsule and what it touches, in metres.
    float skinWidth = 0.08f;
    // Layers whose colliders stop and push the capsule (bit n for layer n); it passes through
    // colliders on the others. Triggers, and bodies it shoves, still see it.
    int layerMask = static_cast<int>(kAllLayers);

    // Moves by `displacement` (metres, world axes) as far as the world allows and reports what
    // was touched. Does nothing while the mover is not live.
    CollisionFlags move(Vec3 displacement);
    // Moves at horizontal `speed` (m/s; its y is ignored) for this frame's time, falling under
    // the world's gravity while not grounded. Returns whether it is grounded afterwards.
    bool simpleMove(Vec3 speed);

    // Whether the last move ended on walkable ground.
    bool isGrounded() const { return grounded_; }
    // What the last move touched.
    CollisionFlags collisionFlags() const { return flags_; }
    // The velocity of the last move: how far it really went over the frame time.
    Vec3 velocity() const { return velocity_; }

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
    bool upright() const override { return true; }
    bool selfDriven() const override { return true; }
    Vec3 ownVelocity() const override { return velocity_; }

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
};

}  // namespace zf
