/*
 * Drives a full-screen flash and four edge images from the damage reported to it. Each hurt adds
 * to a recent-damage sum and, when its source is known, raises the edges facing that source; every
 * frame both decay, and the results are written as image alphas.
 */
#include "platform/kits/hurt_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/gui/image.h"

namespace zf {

void HurtIndicator::describe(ClassBuilder<HurtIndicator>& b) {
    b.field("flash", &HurtIndicator::flash)
        .field("front", &HurtIndicator::front)
        .field("right", &HurtIndicator::right)
        .field("back", &HurtIndicator::back)
        .field("left", &HurtIndicator::left)
        .field("view", &HurtIndicator::view)
        .field("alphaPerPoint", &HurtIndicator::alphaPerPoint)
        .field("maxFlash", &HurtIndicator::maxFlash)
        .field("flashFade", &HurtIndicator::flashFade)
        .field("markerAlpha", &HurtIndicator::markerAlpha)
        .field("markerTime", &HurtIndicator::markerTime);
}

float HurtIndicator::bearing(Vec3 at, Vec3 forward, Vec3 from) {
    const Vec2 f(forward.x, forward.z), d(from.x - at.x, from.z - at.z);
    // A source overhead, or a view pointing straight up or down, has no ground direction to
    // normalize.
    if (glm::length(f) < 1e-6f || glm::length(d) < 1e-6f) return 0.0f;
    // x is right and z forward: clockwise seen from above is from z toward x.
    const float ahead = glm::dot(glm::normalize(f), d);
    // The y of these 2D vectors holds world z. Facing +z with the source at +x gives side 1 and
    // ahead 0, so 90 degrees, the right.
    const float side = glm::normalize(f).y * d.x - glm::normalize(f).x * d.y;
    float deg = glm::degrees(std::atan2(side, ahead));
    // Folds -180 into 180 so that straight behind has a single value.
    if (deg <= -180.0f) deg = 180.0f;
    return deg;
}

std::array<float, 4> HurtIndicator::edgeWeights(float bearingDegrees) {
    std::array<float, 4> out{};
    // Edge e faces 90 * e degrees: a bearing of 45 gives front and right about 0.71 each, back and
    // left 0.
    for (int e = 0; e < 4; ++e)
        out[static_cast<std::size_t>(e)] = std::max(0.0f, std::cos(glm::radians(bearingDegrees - 90.0f * static_cast<float>(e))));
    return out;
}

float HurtIndicator::flashAlpha() const { return std::min(maxFlash, recent_ * alphaPerPoint); }

void HurtIndicator::beforeFirstFrame() { show(); }

void HurtIndicator::hurt(float amount, std::optional<Vec3> from) {
    // Written as a negated test so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0.0f)) return;
    recent_ += amount;
    if (from) {
        const SceneObject& v = view ? *view : object();
        const std::array<float, 4> w = edgeWeights(bearing(v.position(), v.forward(), *from));
        // The maximum keeps edges within 0 to 1, and a weaker hurt never dims one already showing.
        for (std::size_t e = 0; e < 4; ++e) edges_[e] = std::max(edges_[e], w[e]);
    }
    show();
}

void HurtIndicator::everyFrame() {
    const float dt = clock().frameTime();
    // Exponential decay does not depend on the frame rate; after `flashFade` seconds about 37% is
    // left. The sum itself is uncapped, so heavy damage holds the flash at its ceiling for longer.
    recent_ *= flashFade > 0.0f ? std::exp(-dt / flashFade) : 0.0f;
    if (recent_ < 1e-3f) recent_ = 0.0f;
    // Edges fall linearly, so one at 0.5 is gone in half of `markerTime`.
    const float drop = markerTime > 0.0f ? dt / markerTime : 1.0f;
    for (float& e : edges_) e = std::max(0.0f, e - drop);
    show();
}

void HurtIndicator::show() {
    if (Image* f = flash.get()) f->color.w = flashAlpha();
    // This order must match the Edge enum and edgeWeights, since all are joined by index.
    const std::array<Image*, 4> images{front.get(), right.get(), back.get(), left.get()};
    for (std::size_t e = 0; e < 4; ++e)
        if (images[e]) images[e]->color.w = markerAlpha * edges_[e];
}

}  // namespace zf
