#pragma once
#include "platform/core/math.h"

namespace zf {

// The device's screen orientation, as phones report it.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

// A screen wider than tall is held landscape, otherwise portrait; an empty one is unknown.
inline ScreenOrientation orientationOf(Vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return ScreenOrientation::Unknown;
    return screen.x > screen.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace zf
