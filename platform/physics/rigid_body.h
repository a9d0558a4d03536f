#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/body_freeze.h"
#include "platform/physics/force_mode.h"

class btRigidBody;

namespace zf {

class BulletScene;
class Collider;
class PhysicsWorld;
struct BodyBinding;

// Makes its object's colliders (those on the same object, triggers and meshes excepted) one
// moving body. A dynamic body is simulated and its object follows it after every physics step;
// a kinematic one follows its object (or moveTo/rotateTo) and pushes dynamic bodies aside.
// With one collider the body turns about that collider's centre, with several about the
// object's origin. Forces and moves requested between steps are applied at the next step.
class RigidBody : public ComponentOf<RigidBody> {
public:
    static constexpr const char* kClassName = "RigidBody";
    static void describe(ClassBuilder<RigidBody>& b);

    // Dynamic, 1 kg, with gravity; in no world until enabled.
    RigidBody();
    // A copy keeps the settings only.
    RigidBody(const RigidBody& other);
    // The scene has taken it out of the world by then (onDisabled).
    ~RigidBody() override;

    // Kilograms; values at or below zero are treated as a tiny mass.
    float mass = 1.0f;
    // Linear drag per second: 0 none, 1 loses about two thirds of the speed each second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // BodyFreeze bits.
    int constraints = kFreezeNone;
    // Swept collision for small fast bodies (rockets) so that they do not pass through walls.
    bool continuousCollision = false;

    // The object is placed there at the next step; a dynamic body keeps its velocity, a
    // kinematic one moves there over the step (so it pushes what is in the way).
    void moveTo(Vec3 position);
    void rotateTo(Quat rotation);
    // World-space force or torque, read as `mode` says; ignored by kinematic bodies.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force along the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `center` with `force` at the centre, falling linearly to nothing at
    // `radius` (no falloff when radius <= 0). `upwardsModifier` metres lowers the apparent
    // centre, so the push gains an upward part and bodies are lifted.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // World linear velocity (m/s) now.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // World angular velocity (rad/s) now.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    // The linear velocity as the last physics step began.
    Vec3 velocityBeforeStep() const;
    // The point the body turns about, in world space.
    Vec3 centerOfMass() const;
    // A body at rest for a while sleeps until something touches or pushes it.
    bool isSleeping() const;
    void wakeUp();

    // Joins the scene's physics world; the object's colliders become its shape.
    void onEnabled() override;
    // Leaves; the colliders stay behind as static ones.
    void onDisabled() override;

private:
    friend class PhysicsWorld;

    void bind(BulletScene& bullet, std::vector<Collider*> parts);
    // Takes the body out of Bullet, keeping its velocities for the next bind.
    void unbind(BulletScene& bullet);
    // Before a step: field edits, moves, teleports by game code, pending forces.
    void beforeStep(BulletScene& bullet, float dt);
    // The memory beforeStep and afterStep will read, asked for ahead of them.
    void prefetchStep() const;
    // After a step: the object follows the body.
    void afterStep();
    void applySettings(BulletScene& bullet);
    // Constraints and gravity only, in place.
    void applyMotionSettings(BulletScene& bullet);
    // The axis factors and gravity of the Bullet body from the fields.
    void setMotion(BulletScene& bullet);
    // Forces and torques waiting for the next step, all zero.
    void clearPushes();

    // What every physics step reads and writes of a bound body lies side by side here, ahead
    // of the Bullet side's ownership (binding_), which only building and tearing down need:
    // the passes over a thousand bodies then touch a few cache lines of each.
    struct Bound {
        // The Bullet body (owned by binding_); null while not in Bullet.
        btRigidBody* body = nullptr;
        // The body's origin from the object's origin, in the object's axes, scaled.
        Vec3 offset{0.0f};
        // The object's transform as last written or read, to notice game code moving it.
        Vec3 lastPosition{0.0f};
        Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Linear velocity when the last step began (contacts report the speed of the impact).
        Vec3 velocityBeforeStep{0.0f};
        // The settings last given to Bullet, so that edits to the fields are noticed.
        float mass = -1.0f;
        float drag = -1.0f;
        float angularDrag = -1.0f;
        int constraints = -1;
        bool useGravity = true;
        bool kinematic = false;
        bool continuous = false;
        // Set when the body was placed before a step, so the object follows even a kinematic body.
        bool moved = false;
    };

    PhysicsWorld* world_ = nullptr;
    Bound bound_;
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
    bool rebuild_ = false;
    bool pendingWake_ = false;
    // Some force or torque below waits for the next step (most steps of most bodies have none).
    bool pendingPush_ = false;
    std::unique_ptr<BodyBinding> binding_;
    Vec3 pendingForce_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingAngularImpulse_{0.0f};
    Vec3 pendingAngularAcceleration_{0.0f};
    Vec3 pendingAngularVelocityChange_{0.0f};
    // Velocities while the body is not in Bullet (before its first step, between rebuilds).
    Vec3 savedVelocity_{0.0f};
    Vec3 savedAngularVelocity_{0.0f};
};

}  // namespace zf
