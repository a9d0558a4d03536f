/*
 * Keeps a collider's Bullet shape and, when it belongs to no body, its own collision object in
 * line with the scene object. Enabling and disabling go through the physics world; binding then
 * builds the shape, places the object and adds it, and syncing repeats the shape and placement
 * work when something changed. All of this works on the shared binding, which must exist before a
 * shape is refreshed, bound or synced.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider_binding.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace zf {

void Collider::describe(ClassBuilder<Collider>& b) { b.field("isTrigger", &Collider::isTrigger); }

Collider::Collider() = default;

// Members not listed here take their in-class defaults, so a setting added later must be copied
// here by hand.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

// Defined here because destroying the binding needs its complete type, which the header only
// declares.
Collider::~Collider() = default;

void Collider::onEnabled() { PhysicsWorld::of(scene()).addCollider(*this); }

void Collider::onDisabled() {
    if (world_) world_->removeCollider(*this);
}

Vec3 Collider::velocityBeforeStep() const {
    if (body_ && mode_ == Mode::Part) return body_->velocityBeforeStep();
    return ownVelocity();
}

// The shape's own offset is added after scaling, so it must already suit the scale. With no
// rotation or offset, an object at y = 3 with centre y = 1 and scale 2 puts the shape at y = 5. An
// upright shape would sit at y = 4.
void Collider::placement(Vec3 objectPosition, Quat objectRotation, Vec3 scale, Vec3& position, Quat& rotation) const {
    Vec3 offset = binding_ ? binding_->shape.offset : Vec3(0.0f);
    if (upright()) {
        position = objectPosition + shapeCenter() + offset;
        rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        position = objectPosition + objectRotation * (shapeCenter() * scale + offset);
        rotation = objectRotation;
    }
}

bool Collider::bounds(Vec3& min, Vec3& max) const {
    // On either false return, min and max are left unwritten.
    if (!world_) return false;
    world_->refresh();
    if (!binding_ || !binding_->shape.shape) return false;
    const SceneObject& o = object();
    Vec3 p;
    Quat q;
    placement(o.position(), o.rotation(), o.lossyScale(), p, q);
    btVector3 lo, hi;
    binding_->shape.shape->getAabb(toBt(p, q), lo, hi);
    min = fromBt(lo);
    max = fromBt(hi);
    return true;
}

void Collider::followObjectNow() {
    if (!world_) return;
    world_->refresh();
    if (mode_ == Mode::Standalone) syncStandalone(world_->bullet());
}

bool Collider::refreshShape(Vec3 scale) {
    ColliderBinding& b = *binding_;
    ShapeKey key = shapeKey(scale);
    // The flag forces a build the first time, when the stored key describes no shape yet.
    if (shapeBuilt_ && key == builtKey_) return false;
    OwnedShape fresh;
    buildShape(fresh, scale);
    // A kind may build nothing, as a mesh without triangles does; the empty shape keeps the
    // pointer valid for its users.
    if (!fresh.shape) fresh.shape = std::make_unique<btEmptyShape>();
    fresh.shape->setUserPointer(this);
    b.shape = std::move(fresh);
    builtKey_ = key;
    shapeBuilt_ = true;
    return true;
}

void Collider::bindStandalone(BulletScene& bullet) {
    ColliderBinding& b = *binding_;
    const SceneObject& o = object();
    Vec3 scale = o.lossyScale();
    // Must come before placement, which reads the offset of the built shape.
    refreshShape(scale);
    // Being self-driven wins over isTrigger, so such a collider is a Mover even with the trigger
    // flag set.
    b.kind = selfDriven() ? CollisionClass::Mover : isTrigger ? CollisionClass::Trigger : CollisionClass::Static;
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.shape.shape.get());
    b.object->setUserPointer(this);
    b.object->setUserIndex(static_cast<int>(serial_));
    b.lastPosition = o.position();
    b.lastRotation = o.rotation();
    b.lastScale = scale;
    Vec3 p;
    Quat q;
    placement(b.lastPosition, b.lastRotation, scale, p, q);
    b.object->setWorldTransform(toBt(p, q));
    bullet.add(*b.object, b.kind);
    boundTrigger_ = isTrigger;
    mode_ = Mode::Standalone;
}

void Collider::unbindStandalone(BulletScene& bullet) {
    if (binding_ && binding_->object) {
        // The object leaves the scene before it is destroyed. The shape and its key stay, so
        // binding again at the same key builds nothing.
        bullet.remove(*binding_->object);
        binding_->object.reset();
    }
    mode_ = Mode::Pending;
}

void Collider::syncStandalone(BulletScene& bullet) {
    ColliderBinding& b = *binding_;
    const SceneObject& o = object();
    const Vec3 position = o.position();
    const Quat rotation = o.rotation();
    const Vec3 scale = o.lossyScale();
    const bool reshaped = shapeChanged(scale);
    // Every step asks this of the level's fixed colliders, which almost never change.
    if (!reshaped && position == b.lastPosition && rotation == b.lastRotation && scale == b.lastScale) return;
    // The object keeps the old shape until the new one is set; only then may the old one go.
    OwnedShape old;
    // The old shape lives until this function returns, past the shapeChanged call below.
    if (reshaped) {
        old = std::move(b.shape);
        shapeBuilt_ = false;
        refreshShape(scale);
        b.object->setCollisionShape(b.shape.shape.get());
    }
    Vec3 p;
    Quat q;
    placement(position, rotation, scale, p, q);
    b.object->setWorldTransform(toBt(p, q));
    b.lastPosition = position;
    b.lastRotation = rotation;
    b.lastScale = scale;
    // A new scale that leaves the shape key equal counts as a move only.
    if (reshaped) {
        bullet.shapeChanged(*b.object);
    } else {
        bullet.moved(*b.object);
    }
}

}  // namespace zf
