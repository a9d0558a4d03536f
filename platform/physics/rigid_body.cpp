/*
 * Turns a component's fields and requests into a Bullet rigid body, and the simulated result back
 * into the object's transform. Forces and moves asked for between steps gather in pending members;
 * beforeStep hands them over and clears them, and afterStep copies the body's new place to the
 * object. bind builds the Bullet body from the colliders PhysicsWorld picked, and unbind removes
 * it but saves its velocities for the next bind. bound_ remembers what was last applied, so edited
 * fields and moved objects are found by comparison.
 */
#include "platform/physics/rigid_body.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/body_binding.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_binding.h"
#include "platform/physics/physics_world.h"

namespace zf {
namespace {

// Stands in for a mass that is not positive. Bullet takes zero mass for a body that cannot be
// pushed, which is kept for kinematic ones.
constexpr float kTinyMass = 1e-3f;

bool isZero(Vec3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// A set bit holds its axis with factor 0. With only kFreezePositionY set, the position factors are
// (1, 0, 1), and a push leaves the vertical speed alone.
btVector3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
    return btVector3((constraints & xBit) ? 0.0f : 1.0f, (constraints & yBit) ? 0.0f : 1.0f,
                     (constraints & zBit) ? 0.0f : 1.0f);
}

// Drag d per second as Bullet's damping, which keeps (1 - damping)^dt of the speed: the same
// exponential decay e^(-d t).
btScalar dampingOf(float drag) { return drag > 0.0f && std::isfinite(drag) ? 1.0f - std::exp(-drag) : 0.0f; }

}  // namespace

// Scene files name the fields by these strings, so renaming a member must leave its string as it
// is.
void RigidBody::describe(ClassBuilder<RigidBody>& b) {
    b.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .field("continuousCollision", &RigidBody::continuousCollision);
}

RigidBody::RigidBody() = default;

// Copies the settings only. Binding, world, saved velocities and waiting pushes belong to the
// original; the copy joins a world through its own onEnabled.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      continuousCollision(other.continuousCollision) {}

RigidBody::~RigidBody() = default;

void RigidBody::onEnabled() { PhysicsWorld::of(scene()).addBody(*this); }

void RigidBody::onDisabled() {
    // PhysicsWorld clears world_ when the body leaves and in its own destructor, so disabling
    // after either does nothing here.
    if (world_) world_->removeBody(*this);
}

// --- requests ------------------------------------------------------------------------------

void RigidBody::moveTo(Vec3 position) { pendingPosition_ = position; }

// The last call before a step wins. Normalised because the offset is turned by this rotation, and
// a quaternion of another length is not a pure rotation.
void RigidBody::rotateTo(Quat rotation) { pendingRotation_ = glm::normalize(rotation); }

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    // Calls add up until the next step; the flag lets beforeStep skip the seven sums when nothing
    // was asked.
    pendingPush_ = true;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Kept as a force, which Bullet divides by the mass again: with mass 2, an acceleration of
        // 3 adds a force of 6. The mass is the one at the time of the call.
        case ForceMode::Acceleration: pendingForce_ += force * (mass > 0.0f ? mass : kTinyMass); break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

// Uses the object's rotation now, not the one it has when the step comes.
void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(object().rotation() * force, mode); }

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    pendingPush_ = true;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        // Kept apart, unlike the linear case, because a torque would need the inertia tensor;
        // beforeStep turns it into a change of spin over dt.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
}

void RigidBody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    Vec3 body = centerOfMass();
    float distance = glm::length(body - center);
    // A radius of zero or less means no limit and full force at every distance. Otherwise the
    // force fades linearly: 100 at distance 4 of radius 10 gives 100 * 0.6 = 60.
    if (radius > 0.0f && distance >= radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the point the push comes from, but not the distance used for the
    // falloff. A body 3 to the side with modifier 4 gets away = (3, 4, 0), so the direction is
    // (0.6, 0.8, 0).
    Vec3 away = body - (center - Vec3(0.0f, upwardsModifier, 0.0f));
    float length = glm::length(away);
    // A body exactly at the centre has no direction away from it: it goes up.
    Vec3 direction = length > 1e-6f ? away / length : kUp;
    addForce(direction * (force * falloff), mode);
}

// --- state ---------------------------------------------------------------------------------

Vec3 RigidBody::velocity() const {
    // Builds a body still waiting to be built, so that the answer comes from Bullet; without one,
    // the saved velocity is what the next bind will use.
    if (world_) world_->refresh();
    return bound_.body ? fromBt(bound_.body->getLinearVelocity()) : savedVelocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    if (world_) world_->refresh();
    if (bound_.body) {
        bound_.body->setLinearVelocity(toBt(v));
        // A sleeping body is not simulated, so without this the new velocity would have no effect.
        bound_.body->activate(true);
    } else {
        savedVelocity_ = v;
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (world_) world_->refresh();
    return bound_.body ? fromBt(bound_.body->getAngularVelocity()) : savedAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (world_) world_->refresh();
    if (bound_.body) {
        bound_.body->setAngularVelocity(toBt(w));
        bound_.body->activate(true);
    } else {
        savedAngularVelocity_ = w;
    }
}

// Out of Bullet, bound_ holds its defaults: no velocity, no offset.
Vec3 RigidBody::velocityBeforeStep() const { return bound_.velocityBeforeStep; }

// With one collider the offset is that collider's centre; with several, bind leaves it zero and
// the object's origin is the centre of mass.
Vec3 RigidBody::centerOfMass() const { return object().position() + object().rotation() * bound_.offset; }

bool RigidBody::isSleeping() const { return bound_.body && !bound_.kinematic && !bound_.body->isActive(); }

void RigidBody::wakeUp() {
    if (bound_.body) bound_.body->activate(true);
    // Also remembered for the next step, so a request made while there is no Bullet body is not
    // lost.
    pendingWake_ = true;
}

// --- the Bullet side -----------------------------------------------------------------------

void RigidBody::bind(BulletScene& bullet, std::vector<Collider*> parts) {
    // rebuildBody has called unbind before this, so no body still in the Bullet world is freed by
    // replacing the binding.
    binding_ = std::make_unique<BodyBinding>();
    bound_ = Bound{};
    BodyBinding& b = *binding_;
    b.parts = std::move(parts);
    const SceneObject& o = object();
    Vec3 scale = o.lossyScale();
    btCollisionShape* shape = nullptr;
    // shapeCenter is in the object's local units and is scaled, while shape.offset is already in
    // world units. Centre (0, 1, 0) at scale 2 with no shape offset gives (0, 2, 0).
    auto partOffset = [&](Collider* c) { return c->shapeCenter() * scale + c->binding_->shape.offset; };
    // Must come before partOffset and the shape pointers are used, since both read what this
    // builds for the current scale.
    for (Collider* c : b.parts) c->refreshShape(scale);
    if (b.parts.empty()) {
        // A body without colliders still falls and takes forces; it touches nothing.
        b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (b.parts.size() == 1) {
        shape = b.parts.front()->binding_->shape.shape.get();
        bound_.offset = partOffset(b.parts.front());
    } else {
        // False leaves out Bullet's bounding tree over the children; the count only reserves room
        // for them.
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
        for (Collider* c : b.parts)
            b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(partOffset(c))),
                                      c->binding_->shape.shape.get());
        shape = b.compound.get();
    }
    // Mass and inertia are placeholders that applySettings replaces. There is no motion state, so
    // afterStep reads the transform from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    bound_.body = b.body.get();
    // Queries cast this pointer back to Collider, and querySees passes over an object where it is
    // null, so a body without colliders is not hit.
    b.body->setUserPointer(b.parts.empty() ? nullptr : b.parts.front());
    b.body->setUserIndex(b.parts.empty() ? 0 : static_cast<int>(PhysicsWorld::serialOf(*b.parts.front())));
    // Noted so that the first beforeStep does not take this placement for a teleport.
    bound_.lastPosition = o.position();
    bound_.lastRotation = o.rotation();
    btTransform t = toBt(bound_.lastPosition + bound_.lastRotation * bound_.offset, bound_.lastRotation);
    b.body->setWorldTransform(t);
    // Both transforms start equal, or Bullet would read a speed for a kinematic body out of its
    // being placed.
    b.body->setInterpolationWorldTransform(t);
    b.body->setLinearVelocity(toBt(savedVelocity_));
    b.body->setAngularVelocity(toBt(savedAngularVelocity_));
    applySettings(bullet);
}

void RigidBody::unbind(BulletScene& bullet) {
    if (!binding_) return;
    if (btRigidBody* body = binding_->body.get()) {
        savedVelocity_ = fromBt(body->getLinearVelocity());
        savedAngularVelocity_ = fromBt(body->getAngularVelocity());
        // Must leave the Bullet world before binding_.reset() frees it.
        if (body->isInWorld()) bullet.remove(*body);
    }
    binding_.reset();
    bound_ = Bound{};
}

void RigidBody::applySettings(BulletScene& bullet) {
    Bound& b = bound_;
    btRigidBody& body = *b.body;
    // Bullet sorts a body by its mass and collision class when it is added, so it is taken out for
    // the change and added again at the end.
    if (body.isInWorld()) bullet.remove(body);
    float m = mass;
    // Written as a negated comparison so that NaN is caught as well.
    if (!(m > 0.0f) || !std::isfinite(m)) {
        if (b.mass != mass)
            log::error("RigidBody on '" + object().name() + "': mass is " + std::to_string(mass) +
                       ", must be a positive number; using " + std::to_string(kTinyMass));
        m = kTinyMass;
    }
    btCollisionShape* shape = body.getCollisionShape();
    btVector3 inertia(0, 0, 0);
    if (isKinematic) {
        body.setMassProps(0.0f, inertia);
    } else {
        // An empty shape cannot work out an inertia, so a small even one is made up: mass 2 gives
        // 0.05 on each axis.
        if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
            inertia.setValue(1, 1, 1);
            inertia *= 0.025f * m;
        } else {
            shape->calculateLocalInertia(m, inertia);
        }
        body.setMassProps(m, inertia);
    }
    // setMassProps sets the inertia in body space only; this derives the world-space one that
    // torques use.
    body.updateInertiaTensor();
    body.setDamping(dampingOf(drag), dampingOf(angularDrag));
    // Must follow setMassProps, because Bullet turns gravity into a force using the mass it holds
    // at that moment.
    setMotion(bullet);
    if (continuousCollision && !binding_->parts.empty()) {
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        // With a bounding radius of 0.4, a step that carries the body further than 0.2 is swept
        // with a sphere of radius 0.2.
        body.setCcdMotionThreshold(radius * 0.5f);
        body.setCcdSweptSphereRadius(radius * 0.5f);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
    bullet.add(body, isKinematic ? CollisionClass::Kinematic : CollisionClass::Dynamic);
    // The field is recorded, not the corrected m; otherwise an invalid mass would differ at every
    // step and be applied again each time.
    b.mass = mass;
    b.drag = drag;
    b.angularDrag = angularDrag;
    b.useGravity = useGravity;
    b.kinematic = isKinematic;
    b.constraints = constraints;
    b.continuous = continuousCollision;
}

void RigidBody::setMotion(BulletScene& bullet) {
    btRigidBody& body = *bound_.body;
    body.setLinearFactor(freeAxes(constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body.setAngularFactor(freeAxes(constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    if (useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bullet.world().getGravity());
    } else {
        // Without the flag, Bullet would give the body the world's gravity again when it is added
        // or when that gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::applyMotionSettings(BulletScene& bullet) {
    Bound& b = bound_;
    setMotion(bullet);
    b.body->activate(true);
    b.useGravity = useGravity;
    b.constraints = constraints;
}

void RigidBody::prefetchStep() const {
    // The transforms and velocities at the start of the Bullet body, its velocities and factors
    // further in, and the object's transform.
    if (const btRigidBody* body = bound_.body) {
        prefetch(body);
        prefetch(&body->getLinearVelocity());
    }
    prefetch(&object());
}

void RigidBody::clearPushes() {
    pendingForce_ = pendingImpulse_ = pendingVelocityChange_ = Vec3(0.0f);
    pendingTorque_ = pendingAngularImpulse_ = pendingAngularAcceleration_ = pendingAngularVelocityChange_ = Vec3(0.0f);
    pendingPush_ = false;
}

void RigidBody::beforeStep(BulletScene& bullet, float dt) {
    if (!bound_.body) return;
    Bound& b = bound_;
    // Bitwise comparisons: a NaN field must not re-apply the settings every step.
    if (std::bit_cast<std::uint32_t>(mass) != std::bit_cast<std::uint32_t>(b.mass) || drag != b.drag ||
        angularDrag != b.angularDrag || isKinematic != b.kinematic || continuousCollision != b.continuous) {
        applySettings(bullet);
    } else if (useGravity != b.useGravity || constraints != b.constraints) {
        // Enemies switch these every few frames; they need no trip out of the world and back,
        // which costs a search of every body.
        applyMotionSettings(bullet);
    }
    btRigidBody& body = *b.body;
    SceneObject& o = object();
    Vec3 position = o.position();
    Quat rotation = o.rotation();
    bool teleported = position != b.lastPosition || rotation != b.lastRotation;
    if (teleported || pendingPosition_ || pendingRotation_) {
        // A request wins over the object's own transform, and whichever half was not asked for
        // comes from the object: moveTo alone keeps its current rotation.
        Vec3 p = pendingPosition_.value_or(position);
        Quat q = pendingRotation_.value_or(rotation);
        btTransform t = toBt(p + q * b.offset, q);
        body.setWorldTransform(t);
        // A kinematic body keeps its previous interpolation transform: Bullet reads the move's
        // velocity from the two, so what it pushes is pushed at the speed of the move.
        if (!b.kinematic) body.setInterpolationWorldTransform(t);
        body.activate(true);
        // Tells afterStep to write a kinematic body back once; it skips one that was not moved.
        b.moved = true;
        pendingPosition_.reset();
        pendingRotation_.reset();
    }
    if (pendingPush_) {
        if (!b.kinematic) {
            // Pushes that add up to zero must not keep a resting body awake. A kinematic body's
            // pushes are discarded, not saved for later.
            bool pushed = !isZero(pendingForce_) || !isZero(pendingImpulse_) || !isZero(pendingVelocityChange_) ||
                          !isZero(pendingTorque_) || !isZero(pendingAngularImpulse_) ||
                          !isZero(pendingAngularAcceleration_) || !isZero(pendingAngularVelocityChange_);
            if (pushed) body.activate(true);
            if (pushed) {
                body.applyCentralForce(toBt(pendingForce_));
                body.applyCentralImpulse(toBt(pendingImpulse_));
                // Bullet applies the axis factors to forces and impulses itself, but
                // setLinearVelocity stores what it is given, so the factor is multiplied in here.
                body.setLinearVelocity(body.getLinearVelocity() + toBt(pendingVelocityChange_) * body.getLinearFactor());
                body.applyTorque(toBt(pendingTorque_));
                body.applyTorqueImpulse(toBt(pendingAngularImpulse_));
                // With dt 0.02, a change of 1 and an acceleration of 10 add 1 + 0.2 = 1.2 to the
                // spin.
                Vec3 spin = pendingAngularVelocityChange_ + pendingAngularAcceleration_ * dt;
                body.setAngularVelocity(body.getAngularVelocity() + toBt(spin) * body.getAngularFactor());
            }
        }
        clearPushes();
    }
    if (pendingWake_ && !b.kinematic) body.activate(true);
    pendingWake_ = false;
    // Bullet's axis factors only scale what changes a velocity, not the velocity the body already
    // has, so a body frozen while moving would drift on: a held axis is a still axis.
    if (b.constraints != kFreezeNone && !b.kinematic) {
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    // Includes the impulses and velocity changes above, but not yet this step's forces, gravity or
    // collisions.
    b.velocityBeforeStep = fromBt(body.getLinearVelocity());
}

void RigidBody::afterStep() {
    Bound& b = bound_;
    if (!b.body) return;
    btRigidBody& body = *b.body;
    // A sleeping body has not moved, so its object is left alone.
    if (b.kinematic ? !b.moved : !body.isActive()) return;
    b.moved = false;
    const btTransform& t = body.getWorldTransform();
    Quat rotation = fromBt(t.getRotation());
    SceneObject& o = object();
    o.setRotation(rotation);
    // Undoes the placement made in bind and beforeStep: body origin (0, 3, 0), no rotation and
    // offset (0, 1, 0) put the object at (0, 2, 0).
    o.setPosition(fromBt(t.getOrigin()) - rotation * b.offset);
    // Read back from the object, not taken from Bullet, so that rounding in its transform does not
    // look like a teleport in the next beforeStep.
    b.lastPosition = o.position();
    b.lastRotation = o.rotation();
}

}  // namespace zf
