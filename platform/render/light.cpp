/*
 * Registers a light's fields by name with the class builder and logs unusable values when the
 * light is created; the checks only report and leave the fields unchanged.
 */
#include "platform/render/light.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {

void Light::describe(ClassBuilder<Light>& b) {
    b.field("kind", &Light::kind)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range);
}

void Light::onCreated() {
    const std::string where = "Light on " + object().name() + ": ";
    // The enum is backed by int, so it can hold a number that matches neither enumerator.
    const int k = static_cast<int>(kind);
    if (k != 0 && k != 1) log::error(where + "kind " + std::to_string(k) + " is not 0 (directional) or 1 (point); drawing it as directional");
    if (intensity < 0.0f) log::error(where + "intensity " + std::to_string(intensity) + " is negative; drawing it as 0");
    // The negated comparison reports NaN as well as zero and negatives.
    if (kind == LightKind::Point && !(range > 0.0f))
        log::error(where + "range " + std::to_string(range) + " must be above 0 for a point light; it lights nothing");
}

}  // namespace zf
