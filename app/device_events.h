#pragma once
#include <optional>

#include "platform/device/app_lifecycle.h"

union SDL_Event;

namespace app {

// The lifecycle event an SDL event stands for, or nullopt. SDL sends the SDL_APP_* events on
// Android and iOS; on Android (SDL 2.0.16 on) its event pump sends the background pair on the game
// thread and blocks only once the app has taken them, so handling them between frames is in time.
std::optional<zf::AppEvent> appEventOf(const SDL_Event& event);

}  // namespace app
