#include "platform/physics/capsule_sweeper.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/depenetration_callback.h"
#include "platform/physics/ground_probe_callback.h"
#include "platform/physics/mover_sweep_callback.h"

namespace zf {
namespace {

constexpr int kMaxSlides = 5;
constexpr float kTiny = 1e-5f;

}  // namespace

CapsuleSweeper::CapsuleSweeper(btCollisionWorld& world, const btConvexShape& shape, btCollisionObject& self,
                               float radius, float halfCylinder, float skin, float slopeLimitDegrees,
                               unsigned layerMask)
    : world_(world),
      shape_(shape),
      self_(self),
      radius_(radius),
      halfCylinder_(halfCylinder),
      skin_(std::max(skin, 1e-3f)),
      walkableCos_(std::cos(glm::radians(std::clamp(slopeLimitDegrees, 0.0f, 90.0f)))),
      layerMask_(layerMask) {}

CollisionFlags CapsuleSweeper::classify(Vec3 normal) const {
    if (walkable(normal)) return CollisionFlags::Below;
    if (normal.y < -0.1f) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

CapsuleSweeper::Cast CapsuleSweeper::cast(Vec3 from, Vec3 direction, float length) const {
    Cast out;
    if (!(length > kTiny)) return out;
    // Reaching a skin further than asked finds what the capsule already touches.
    float reach = length + skin_;
    btTransform start(btQuaternion::getIdentity(), toBt(from));
    btTransform end(btQuaternion::getIdentity(), toBt(from + direction * reach));
    MoverSweepCallback cb(&self_, toBt(direction), layerMask_);
    world_.convexSweepTest(&shape_, start, end, cb, 0.0f);
    if (!cb.hasHit()) {
        out.travel = length;
        return out;
    }
    out.hit = true;
    out.normal = fromBt(cb.normal);
    float at = static_cast<float>(cb.m_closestHitFraction) * reach;
    // Backing off along the motion by skin / cos keeps the gap a skin wide along the normal.
    float facing = std::max(-glm::dot(direction, out.normal), 0.05f);
    out.travel = std::clamp(at - skin_ / facing, 0.0f, length);
    Vec3 lowerCap = from + direction * at - Vec3(0.0f, halfCylinder_, 0.0f);
    out.contact = lowerCap - out.normal * radius_;
    return out;
}

Vec3 CapsuleSweeper::slide(Vec3 from, Vec3 motion, float climbTop, CollisionFlags& flags) const {
    Vec3 pos = from;
    const Vec3 wanted = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        float length = glm::length(motion);
        if (length < kTiny) break;
        Vec3 direction = motion / length;
        Cast c = cast(pos, direction, length);
        pos += direction * c.travel;
        if (!c.hit) break;
        Vec3 n = c.normal;
        bool climbable = walkable(n) && c.contact.y <= climbTop;
        flags |= climbable ? CollisionFlags::Below : (walkable(n) ? CollisionFlags::Sides : classify(n));
        Vec3 left = direction * (length - c.travel);
        Vec3 along = left - n * glm::dot(left, n);
        if (!climbable && along.y > 0.0f) {
            // A wall, a steep slope or a ledge too high: stop against it as against an upright
            // wall instead of sliding up it.
            Vec3 flat(n.x, 0.0f, n.z);
            float f = glm::length(flat);
            along = f > kTiny ? left - (flat / f) * glm::dot(left, flat / f) : Vec3(0.0f);
            along.y = std::min(along.y, left.y);
        }
        // Sliding back against the wanted motion would jitter in corners.
        if (glm::dot(along, wanted) <= 0.0f) break;
        motion = along;
    }
    return pos;
}

bool CapsuleSweeper::ledgeBeyond(Vec3 contact, Vec3 ahead, float top) const {
    Vec3 flat(ahead.x, 0.0f, ahead.z);
    float f = glm::length(flat);
    if (f < kTiny) return false;
    // Sweep normals at edges are rough, so the ledge is measured, not inferred: a few
    // centimetres past the touch, a ledge has a level top; a steep slope does not.
    Vec3 probe = contact + flat / f * 0.05f;
    btVector3 from = toBt(Vec3(probe.x, top + 0.05f, probe.z));
    btVector3 to = toBt(Vec3(probe.x, std::min(contact.y, top) - 0.1f, probe.z));
    GroundProbeCallback cb(&self_, layerMask_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    btVector3 n = cb.normal;
    btVector3 at;
    at.setInterpolate3(from, to, cb.m_closestHitFraction);
    return n.length2() > btScalar(0) && walkable(fromBt(n.normalized())) && at.y() <= top;
}

Vec3 CapsuleSweeper::depenetrate(Vec3 at) const {
    for (int i = 0; i < 4; ++i) {
        self_.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(at)));
        DepenetrationCallback cb(&self_, layerMask_);
        world_.contactTest(&self_, cb);
        if (cb.depth <= btScalar(1e-4)) break;
        at += fromBt(cb.push) * static_cast<float>(cb.depth + 1e-4f);
    }
    return at;
}

}  // namespace zf
