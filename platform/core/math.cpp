#include "platform/core/math.h"

#include <cmath>

namespace zf {
namespace {

float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

}  // namespace

Quat quatFromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, kRight);
    Quat qy = glm::angleAxis(r.y, kUp);
    Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quat lookRotation(Vec3 forward, Vec3 up) { return lookRotationOr(forward, Quat{1, 0, 0, 0}, up); }

Quat lookRotationOr(Vec3 forward, Quat fallback, Vec3 up) { return lookRotationIfAny(forward, up).value_or(fallback); }

std::optional<Quat> lookRotationIfAny(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (!(len > 1e-6f) || !std::isfinite(len)) return std::nullopt;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Straight up or down: any right axis will do; keep one perpendicular to f.
        r = glm::cross(kForward, f);
        if (glm::length(r) < 1e-6f) r = kRight;
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat slerpClamped(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, glm::clamp(t, 0.0f, 1.0f)));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }

}  // namespace zf
