/*
 * Picks the lights of one pass, then the point lights that touch a given shape. The gathering step
 * fills the direction, the colour and the sorted points; the sphere and box queries each pass a
 * distance test to one shared loop, which answers with bits. Those bits index the points list, so
 * a set holds only while that list is unchanged.
 */
#include "platform/render/scene_lights.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/render/light.h"

namespace zf {

SceneLights SceneLights::gather(const Scene& scene, const NightLook& look, Vec3 eye) {
    SceneLights out;
    // The moon's values stand until the first live directional light replaces both.
    out.direction = glm::normalize(look.moonDirection);
    out.color = look.moonColor;
    struct Seen {
        Point point;
        float distance;
    };
    std::vector<Seen> seen;
    bool haveDirectional = false;
    for (const Light* l : scene.findAllComponents<Light>()) {
        if (!l->isLive()) continue;
        const Vec3 color = Vec3(l->color) * std::max(l->intensity, 0.0f);
        if (l->kind == LightKind::Point) {
            if (l->range > 0.0f) {
                const Vec3 p = l->object().position();
                seen.push_back({{p, color, l->range}, glm::distance(p, eye)});
            }
        } else if (!haveDirectional) {
            haveDirectional = true;
            out.direction = l->object().forward();
            out.color = color;
        }
    }
    // The lights that matter most to what is seen are the ones nearest the eye.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    if (seen.size() > static_cast<std::size_t>(kMaxPoints)) seen.resize(kMaxPoints);
    for (const Seen& s : seen) out.points.push_back(s.point);
    return out;
}

template <typename Reaches>
std::uint32_t SceneLights::firstThat(Reaches&& reaches) const {
    std::uint32_t set = 0;
    int count = 0;
    for (std::size_t i = 0; i < points.size() && count < kMaxPerShape; ++i)
        if (reaches(points[i])) {
            // Gathering keeps at most 32 points, so the shift fits the 32 bits; points 0 and 3
            // give 1 + 8 = 9.
            set |= 1u << i;
            ++count;
        }
    return set;
}

std::uint32_t SceneLights::reaching(Vec3 centre, float radius) const {
    return firstThat([&](const Point& p) {
        const Vec3 apart = p.position - centre;
        const float reach = p.range + radius;
        return glm::dot(apart, apart) < reach * reach;
    });
}

std::uint32_t SceneLights::reachingBox(Vec3 low, Vec3 high) const {
    return firstThat([&](const Point& p) {
        // Clamping gives the box's nearest point to the light; for a light inside the box the
        // distance is 0.
        const Vec3 apart = p.position - glm::clamp(p.position, low, high);
        return glm::dot(apart, apart) < p.range * p.range;
    });
}

}  // namespace zf
