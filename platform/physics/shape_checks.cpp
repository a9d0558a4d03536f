/*
 * Guards for numbers that collider shapes are built from: a bad length is logged and replaced
 * instead of thrown on.
 */
#include "platform/physics/shape_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {

float checkedLength(const Component& owner, std::string_view field, float value, float fallback) {
    // Infinity would pass the second test, so finiteness is checked too; the fallback itself is
    // returned unchecked.
    if (std::isfinite(value) && value > 0.0f) return value;
    log::error(owner.classInfo().name + " on '" + owner.object().name() + "': " + std::string(field) + " is " +
               std::to_string(value) + ", must be a positive number; using " + std::to_string(fallback));
    return fallback;
}

float largestAxis(Vec3 scale) { return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}); }

}  // namespace zf
