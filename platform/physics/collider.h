#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/shape_key.h"

namespace zf {

class BulletScene;
class PhysicsWorld;
class RigidBody;
struct ColliderBinding;
struct OwnedShape;

// The base of every shape that takes part in physics. A solid collider on an object that also
// has a RigidBody moves with the body; any other collider (triggers included) follows its object
// when the object is moved, from the next physics step on. A collider that is disabled,
// deactivated or destroyed leaves the world at once, and the triggers it was in report that it
// left. Queries see layer changes at once.
class Collider : public Component {
public:
    static constexpr const char* kClassName = "Collider";
    static void describe(ClassBuilder<Collider>& b);

    // Not in any world until enabled.
    Collider();
    // A copy keeps the settings only: it is in no world until it is enabled.
    Collider(const Collider& other);
    // The scene has taken it out of the world by then (onDisabled).
    ~Collider() override;

    // A trigger reports the bodies and movers inside it and never pushes or blocks anything;
    // static colliders and other triggers are never reported to it.
    bool isTrigger = false;

    // The rigid body on the same object that this collider moves with, or null.
    RigidBody* attachedBody() const { return body_; }
    // Whether the collider is in a physics world (it is live).
    bool isInWorld() const { return world_ != nullptr; }
    // World bounds of the shape as the physics world has placed it; false when not in a world.
    bool bounds(Vec3& min, Vec3& max) const;
    // The collider's linear velocity as the last physics step began: its body's, the mover's
    // own, or zero for static colliders.
    Vec3 velocityBeforeStep() const;

    // Joins the scene's physics world (made on first use).
    void onEnabled() override;
    // Leaves the world; exits are reported to the triggers it was in.
    void onDisabled() override;

protected:
    // Builds the Bullet shape for the object's scale; bad field values are logged and clamped.
    virtual void buildShape(OwnedShape& out, Vec3 scale) const = 0;
    // Every input of buildShape and of the placement; a change rebuilds before the next step.
    virtual ShapeKey shapeKey(Vec3 scale) const = 0;
    // Where the shape sits from the object's origin, in local axes before scaling.
    virtual Vec3 shapeCenter() const { return Vec3(0.0f); }
    // Whether the shape may be part of a moving body (static triangle meshes and terrains may not).
    virtual bool canMove() const { return true; }
    // Upright shapes ignore the object's rotation and scale (the mover, terrains).
    virtual bool upright() const { return false; }
    // The capsule mover: moved by its own sweeps, never part of a body.
    virtual bool selfDriven() const { return false; }
    // The velocity the collider moves at by itself (the mover's last move).
    virtual Vec3 ownVelocity() const { return Vec3(0.0f); }

    // The Bullet side while in a world (null otherwise); for the kinds' own .cpp files.
    ColliderBinding* binding() const { return binding_.get(); }
    PhysicsWorld* world() const { return world_; }
    // Takes over an edit or a move of the object now instead of at the next step.
    void followObjectNow();
    // World placement of the shape for an object transform.
    void placement(Vec3 objectPosition, Quat objectRotation, Vec3 scale, Vec3& position, Quat& rotation) const;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    enum class Mode { Pending, Standalone, Part };

    // Rebuilds the shape when its key changed; true when it did (the old shape is gone).
    bool refreshShape(Vec3 scale);
    // Whether the fields or the scale changed since the shape was built.
    bool shapeChanged(Vec3 scale) const { return !(shapeKey(scale) == builtKey_); }
    void bindStandalone(BulletScene& bullet);
    void unbindStandalone(BulletScene& bullet);
    // Before a step: follows the object's transform and field edits.
    void syncStandalone(BulletScene& bullet);

    // Read by every physics step, side by side: the step checks each collider for edits.
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    Mode mode_ = Mode::Pending;
    bool boundTrigger_ = false;
    bool shapeBuilt_ = false;
    std::uint32_t serial_ = 0;
    // What the shape in the binding was built from (kept here, not in the binding, so that the
    // check reads only the collider).
    ShapeKey builtKey_;
    std::unique_ptr<ColliderBinding> binding_;
};

}  // namespace zf
