#include "app/device_events.h"

#include <SDL.h>

namespace app {

std::optional<zf::AppEvent> appEventOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // A minimised window is out of sight whether or not the focus went with it.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                return zf::AppEvent::FocusLost;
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

}  // namespace app
