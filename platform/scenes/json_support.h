#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/json_path.h"
#include "platform/core/math.h"

// Small helpers for reading JSON content and naming its places and values in errors.
namespace zf {

// A short rendering of a value for "got ..." (strings quoted, long values cut).
std::string describeJson(const nlohmann::json& value);
// A number that a float can hold (finite, within range), or nullopt.
std::optional<float> jsonFloat(const nlohmann::json& value);
// An array of exactly 3 (4) such numbers, or nullopt.
std::optional<Vec3> jsonVec3(const nlohmann::json& value);
std::optional<Vec4> jsonVec4(const nlohmann::json& value);

}  // namespace zf
