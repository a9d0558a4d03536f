#include "app/device_events.h"

#include <SDL.h>

#include <algorithm>

namespace app {

std::optional<zf::AppEvent> appEventOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return zf::AppEvent::FocusLost;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return zf::AppEvent::FocusGained;
            return std::nullopt;
        case SDL_APP_WILLENTERBACKGROUND:
            return zf::AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERFOREGROUND:
            return zf::AppEvent::DidEnterForeground;
        case SDL_APP_TERMINATING:
            return zf::AppEvent::Terminating;
        default:
            return std::nullopt;
    }
}

std::optional<zf::Vec2> touchPressOf(const SDL_Event& event, zf::Vec2 guiSize) {
    if (event.type != SDL_FINGERDOWN) return std::nullopt;
    // Some touch screens report a finger a hair outside the window's edge.
    const float x = std::clamp(event.tfinger.x, 0.0f, 1.0f), y = std::clamp(event.tfinger.y, 0.0f, 1.0f);
    return zf::Vec2{x * guiSize.x, y * guiSize.y};
}

}  // namespace app
