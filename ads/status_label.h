#pragma once
#include <string>
#include <string_view>

namespace zf {
class Component;
}

namespace ads {

// The status labels of the rewarded chain.
inline constexpr const char* kStatusKorvo = "StatusKorvo";
inline constexpr const char* kStatusApLovin = "StatusApLovin";
inline constexpr const char* kStatusAddColony = "StatusAddColony";
inline constexpr const char* kStatusChartboost = "StatusChartboost";

// Writes `text` on the label of the scene object named `objectName`, looked up now in the
// caller's scene; nothing when there is no such object or it has no text label.
void writeStatus(const zf::Component& caller, std::string_view objectName, const std::string& text);

}  // namespace ads
