/*
 * Turns a scene's sky, fog and ground settings into the NightLook used for drawing. onCreated
 * reports bad values but leaves the fields as they are. lookOf corrects them on its own copy at
 * each call, so values changed after creation are covered too.
 */
#include "platform/render/atmosphere.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace zf {

void Atmosphere::describe(ClassBuilder<Atmosphere>& b) {
    b.field("zenith", &Atmosphere::zenith)
        .field("horizon", &Atmosphere::horizon)
        .field("fogDensity", &Atmosphere::fogDensity)
        .field("ambient", &Atmosphere::ambient)
        .field("moonColor", &Atmosphere::moonColor)
        .field("groundTint", &Atmosphere::groundTint)
        .field("earthDark", &Atmosphere::earthDark)
        .field("earthLight", &Atmosphere::earthLight);
}

void Atmosphere::onCreated() {
    const std::string where = "Atmosphere on " + object().name() + ": ";
    // Written as a negated >= so that NaN, which fails the comparison, is logged as well.
    if (!(fogDensity >= 0.0f)) log::error(where + "fogDensity " + std::to_string(fogDensity) + " is negative; drawing no fog");
    for (const auto& [name, c] : {std::pair{"zenith", zenith}, {"horizon", horizon}, {"ambient", ambient},
                                  {"moonColor", moonColor}, {"groundTint", groundTint}, {"earthDark", earthDark},
                                  {"earthLight", earthLight}})
        if (c.x < 0.0f || c.y < 0.0f || c.z < 0.0f)
            log::error(where + name + " has a channel below 0; drawing it as 0");
}

NightLook Atmosphere::lookOf(const Scene& scene, const NightLook& fallback) {
    // With several live components the first in the scene's order wins; their settings are not
    // blended.
    for (const Atmosphere* a : scene.findAllComponents<Atmosphere>()) {
        if (!a->isLive()) continue;
        // Starting from the fallback keeps its value for any NightLook member not assigned below.
        NightLook look = fallback;
        // Clamps each channel separately: (-0.2, 0.1, 0.3) becomes (0, 0.1, 0.3).
        look.zenith = glm::max(a->zenith, Vec3(0.0f));
        look.horizon = glm::max(a->horizon, Vec3(0.0f));
        look.fogDensity = a->fogDensity >= 0.0f ? a->fogDensity : 0.0f;  // NaN too
        look.ambient = glm::max(a->ambient, Vec3(0.0f));
        look.moonColor = glm::max(a->moonColor, Vec3(0.0f));
        look.groundTint = glm::max(a->groundTint, Vec3(0.0f));
        look.earthDark = glm::max(a->earthDark, Vec3(0.0f));
        look.earthLight = glm::max(a->earthLight, Vec3(0.0f));
        return look;
    }
    return fallback;
}

}  // namespace zf
