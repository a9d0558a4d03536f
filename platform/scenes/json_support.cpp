#include "platform/scenes/json_support.h"

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

namespace zf {

std::string describeJson(const nlohmann::json& value) {
    constexpr std::size_t kMax = 48;
    // Invalid UTF-8 inside a string must not turn an error report into a second exception.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

std::optional<float> jsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // A float field cannot hold 1e300; storing infinity would surface far from the file.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

namespace {

template <int N>
std::optional<glm::vec<N, float>> vectorOf(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != N) return std::nullopt;
    glm::vec<N, float> out{};
    for (int i = 0; i < N; ++i) {
        auto f = jsonFloat(value[static_cast<std::size_t>(i)]);
        if (!f) return std::nullopt;
        out[i] = *f;
    }
    return out;
}

}  // namespace

std::optional<Vec3> jsonVec3(const nlohmann::json& value) { return vectorOf<3>(value); }
std::optional<Vec4> jsonVec4(const nlohmann::json& value) { return vectorOf<4>(value); }

}  // namespace zf
