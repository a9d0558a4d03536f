#pragma once
// Internal to platform/physics: conversions between the game's math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace zf {

// Exact for every finite float: both sides store single precision.
inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) {
    return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                static_cast<float>(q.z()));
}
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

}  // namespace zf
