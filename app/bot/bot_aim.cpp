/*
 * Keeps a short history of where the target was and steers the view by degrees through the look
 * axes. see() feeds the history and a drifting angular error, believed() combines the two into a
 * point, and turnToward() turns at whatever point it is given and reports whether the view is
 * close enough. A change of target empties the history, so old positions never carry over.
 */
#include "app/bot/bot_aim.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Makes a difference of headings the short way round: from 170 to -170 the raw -340 becomes 20.
float wrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

void BotAim::drawError() {
    std::normal_distribution<float> spread(0.0f, skill_.aimError);
    offsetGoal_ = {spread(random_), spread(random_) * 0.6f};
}

void BotAim::see(const zf::SceneObject* target, zf::Vec3 point, double now, float dt) {
    if (target != target_) {
        target_ = target;
        seen_.clear();
        std::uniform_real_distribution<double> jitter(0.8, 1.3);
        // With a reaction of 0.35 s the target becomes ready 0.28 to 0.455 s from now.
        acquiredAt_ = now + skill_.reaction * jitter(random_);
        drawError();
        // The first look at a new target strays further.
        offset_ = offsetGoal_ * 1.5f;
    }
    if (now >= nextDraw_) {
        std::uniform_real_distribution<double> every(0.4, 0.9);
        nextDraw_ = now + every(random_);
        drawError();
    }
    offset_ += (offsetGoal_ - offset_) * std::min(1.0f, 3.0f * dt);
    if (!target_) return;
    // Old entries go only while the next is also a reaction time old, so the front is the newest
    // sample of that age, or the first one seen.
    seen_.emplace_back(now, point);
    while (seen_.size() > 1 && seen_[1].first <= now - skill_.reaction) seen_.pop_front();
}

zf::Vec3 BotAim::believed(zf::Vec3 eye, float lift) const {
    if (seen_.empty()) return eye;
    zf::Vec3 d = seen_.front().second - eye;
    d.y += lift;
    const float r = glm::radians(offset_.x);
    const float across = std::hypot(d.x, d.z);
    // The yaw error rotates the offset about the vertical axis; the pitch error adds height by
    // distance, so 2 degrees at 10 units is about 0.35.
    return eye + zf::Vec3{d.x * std::cos(r) + d.z * std::sin(r), d.y + std::tan(glm::radians(offset_.y)) * across,
                          -d.x * std::sin(r) + d.z * std::cos(r)};
}

bool BotAim::turnToward(zf::Vec3 eye, zf::Vec3 forward, zf::Vec3 point, float dt, float tolerance) {
    const zf::Vec3 d = point - eye;
    const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
    const float wantPitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    const float pitch = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    const float eYaw = wrapDegrees(wantYaw - yaw);
    const float ePitch = wantPitch - pitch;
    // A thumb closes most of the gap in a tenth of a second, never faster than it can drag.
    const float follow = std::min(1.0f, 10.0f * dt);
    // At 280 degrees per second and 60 frames per second this is 4.67 degrees: a 90 degree gap
    // asks for 15 and gets 4.67.
    const float most = skill_.turnRate * dt;
    const float stepYaw = std::clamp(eYaw * follow, -most, most);
    const float stepPitch = std::clamp(ePitch * follow, -most, most);
    hands_.look(yawGain_ > 0.0f ? stepYaw / yawGain_ : 0.0f, pitchGain_ > 0.0f ? stepPitch / pitchGain_ : 0.0f);
    // Judged on the gap before this frame's step.
    return std::abs(eYaw) < tolerance && std::abs(ePitch) < tolerance * 1.5f;
}

}  // namespace app
