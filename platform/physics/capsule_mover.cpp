#include "platform/physics/capsule_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/capsule_sweeper.h"
#include "platform/physics/collider_binding.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_checks.h"

namespace zf {
namespace {

constexpr float kTiny = 1e-6f;

struct PassResult {
    Vec3 position;
    CollisionFlags flags = CollisionFlags::None;
    // The step lift carried the capsule onto ground too steep to stand on.
    bool steepLanding = false;
};

// One move as three sweeps: up (the requested rise plus the step lift), across, and down (the
// requested fall plus the lift again), so a ledge no higher than the lift is stepped onto.
PassResult runPasses(const CapsuleSweeper& sweeper, Vec3 start, Vec3 displacement, float lift, float stepOffset) {
    PassResult r;
    Vec3 pos = start;
    const float feet = start.y - sweeper.halfCylinder() - sweeper.radius();
    float up = std::max(displacement.y, 0.0f);
    float lifted = 0.0f;
    if (up + lift > kTiny) {
        CapsuleSweeper::Cast c = sweeper.cast(pos, kUp, up + lift);
        pos.y += c.travel;
        if (c.hit && c.travel < up) r.flags |= CollisionFlags::Above;
        lifted = std::max(c.travel - up, 0.0f);
    }
    Vec3 across(displacement.x, 0.0f, displacement.z);
    pos = sweeper.slide(pos, across, feet + stepOffset, r.flags);
    float down = lifted + std::max(-displacement.y, 0.0f);
    if (down > kTiny) {
        CapsuleSweeper::Cast c = sweeper.cast(pos, -kUp, down);
        pos.y -= c.travel;
        if (c.hit) {
            if (sweeper.walkable(c.normal)) {
                r.flags |= CollisionFlags::Below;
            } else if (lifted > 0.0f && sweeper.ledgeBeyond(c.contact, across, feet + stepOffset)) {
                // Perched on the edge of a ledge it is stepping onto: the next move goes on.
                r.flags |= CollisionFlags::Below;
            } else if (lifted > 0.0f) {
                r.steepLanding = true;
            } else {
                // Too steep to stand on: slide down along it with what is left of the fall.
                r.flags |= CollisionFlags::Sides;
                pos = sweeper.slide(pos, Vec3(0.0f, -(down - c.travel), 0.0f), feet, r.flags);
            }
        }
    }
    r.position = pos;
    return r;
}

}  // namespace

void CapsuleMover::describe(ClassBuilder<CapsuleMover>& b) {
    b.inherit<Collider>()
        .field("center", &CapsuleMover::center)
        .field("radius", &CapsuleMover::radius)
        .field("height", &CapsuleMover::height)
        .field("stepOffset", &CapsuleMover::stepOffset)
        .field("slopeLimit", &CapsuleMover::slopeLimit)
        .field("skinWidth", &CapsuleMover::skinWidth)
        .field("layerMask", &CapsuleMover::layerMask);
}

ShapeKey CapsuleMover::shapeKey(Vec3) const { return {{radius, height, center.x, center.y, center.z}, 0}; }

void CapsuleMover::buildShape(OwnedShape& out, Vec3) const {
    float r = checkedLength(*this, "radius", radius, 0.5f);
    float h = checkedLength(*this, "height", height, 2.0f);
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
}

CollisionFlags CapsuleMover::move(Vec3 displacement) {
    if (!isLive() || !world()) return CollisionFlags::None;
    // A crouch (new height or centre) or a teleport by game code counts from this move on.
    followObjectNow();
    ColliderBinding* b = binding();
    if (!b || !b->object) return CollisionFlags::None;
    BulletScene& bullet = world()->bullet();
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        displacement = Vec3(0.0f);

    auto& capsule = static_cast<btCapsuleShape&>(*b->shape.shape);
    SceneObject& o = object();
    const Vec3 before = o.position();
    CapsuleSweeper sweeper(bullet.world(), capsule, *b->object, static_cast<float>(capsule.getRadius()),
                           static_cast<float>(capsule.getHalfHeight()), skinWidth, slopeLimit,
                           static_cast<unsigned>(layerMask));
    Vec3 start = sweeper.depenetrate(before + center);
    Vec3 across(displacement.x, 0.0f, displacement.z);
    float step = std::isfinite(stepOffset) ? std::max(stepOffset, 0.0f) : 0.0f;
    // Only a grounded capsule walking steps up; a falling one does not catch ledges.
    float lift = grounded_ && glm::length(across) > kTiny ? step : 0.0f;
    PassResult r = runPasses(sweeper, start, displacement, lift, step);
    if (r.steepLanding) r = runPasses(sweeper, start, displacement, 0.0f, step);

    o.setPosition(r.position - center);
    float dt = clock().frameTime();
    velocity_ = dt > 0.0f ? (o.position() - before) / dt : Vec3(0.0f);
    grounded_ = has(r.flags, CollisionFlags::Below);
    flags_ = r.flags;

    Vec3 p;
    Quat q;
    placement(o.position(), o.rotation(), o.lossyScale(), p, q);
    b->object->setWorldTransform(toBt(p, q));
    b->lastPosition = o.position();
    b->lastRotation = o.rotation();
    b->lastScale = o.lossyScale();
    bullet.moved(*b->object);
    return r.flags;
}

bool CapsuleMover::simpleMove(Vec3 speed) {
    if (!isLive() || !world()) return false;
    float dt = clock().frameTime();
    if (grounded_) fallSpeed_ = 0.0f;
    fallSpeed_ += world()->gravity().y * dt;
    CollisionFlags f = move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (has(f, CollisionFlags::Above) && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
    return grounded_;
}

}  // namespace zf
