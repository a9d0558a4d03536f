#include "app/window_mode.h"

namespace app {

DeviceKind thisDevice() {
#ifdef __ANDROID__
    return DeviceKind::Phone;
#else
    return DeviceKind::Desktop;
#endif
}

zf::WindowSettings windowSettingsFor(DeviceKind kind, zf::Vec2 screen) {
    zf::WindowSettings s;
    s.width = static_cast<int>(screen.x);
    s.height = static_cast<int>(screen.y);
    if (kind == DeviceKind::Phone) {
        // The size is only a request: the screen decides, and the GUI follows the drawable size.
        s.fullscreen = true;
        s.landscapeOnly = true;
        s.resizable = false;
    }
    return s;
}

}  // namespace app
