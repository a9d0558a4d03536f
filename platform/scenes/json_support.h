#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

// Small helpers for reading JSON content and naming its places and values in errors.
namespace zf {

// `path` extended by one object key, escaped as a JSON pointer ("~" as ~0, "/" as ~1).
std::string jsonPathKey(const std::string& path, std::string_view key);
// `path` extended by one array index.
std::string jsonPathIndex(const std::string& path, std::size_t index);
// A short rendering of a value for "got ..." (strings quoted, long values cut).
std::string describeJson(const nlohmann::json& value);
// A number that a float can hold (finite, within range), or nullopt.
std::optional<float> jsonFloat(const nlohmann::json& value);
// An array of exactly 3 (4) such numbers, or nullopt.
std::optional<Vec3> jsonVec3(const nlohmann::json& value);
std::optional<Vec4> jsonVec4(const nlohmann::json& value);

}  // namespace zf
