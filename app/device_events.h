#pragma once
#include <optional>

#include "platform/core/math.h"
#include "platform/device/app_lifecycle.h"

union SDL_Event;

namespace app {

// The lifecycle event an SDL event stands for, or nullopt. SDL sends the SDL_APP_* events on
// Android and iOS; on Android (SDL 2.0.16 on) its event pump sends the background pair on the game
// thread and blocks only once the app has taken them, so handling them between frames is in time.
std::optional<zf::AppEvent> appEventOf(const SDL_Event& event);

// Where a finger touched the screen, in the GUI's pixels (origin top left), or nullopt when the
// event is no touch-down. SDL gives touch positions as fractions of the window.
std::optional<zf::Vec2> touchPressOf(const SDL_Event& event, zf::Vec2 guiSize);

}  // namespace app
