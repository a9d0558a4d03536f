#pragma once
// Internal to platform/physics: field checks shared by the collider kinds.
#include <string_view>

#include "platform/core/math.h"

namespace zf {

class Component;

// A usable length from a field value: positive and finite, else `fallback`, with an error line
// naming the object, the class and the field.
float checkedLength(const Component& owner, std::string_view field, float value, float fallback);

// The largest absolute component of a scale.
float largestAxis(Vec3 scale);

}  // namespace zf
