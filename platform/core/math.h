#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's space: y up, z forward, x right; Euler angles in degrees, applied roll (z), then
// pitch (x), then yaw (y).
namespace zf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// Rotation from Euler angles in degrees.
Quat quatFromEuler(Vec3 degrees);

// Euler angles in degrees, each in [0, 360).
Vec3 eulerFromQuat(Quat q);

// Rotation that turns +z onto `forward` with y as close to `up` as possible. A zero-length
// `forward` (or one parallel to `up`, which has no defined roll) gives nullopt-like identity:
// callers that must keep their rotation use lookRotationOr.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

// As lookRotation, but returns `fallback` when `forward` is too short to define a direction.
Quat lookRotationOr(Vec3 forward, Quat fallback, Vec3 up = kUp);
// As lookRotation, or nothing when `forward` is too short to define a direction.
std::optional<Quat> lookRotationIfAny(Vec3 forward, Vec3 up = kUp);

// Spherical interpolation with t clamped to [0, 1].
Quat slerpClamped(Quat from, Quat to, float t);

// Moves `current` toward `target` by at most `maxDelta`, never overshooting.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

float distance(Vec3 a, Vec3 b);

}  // namespace zf
