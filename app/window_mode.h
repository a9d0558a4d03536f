#pragma once
#include "platform/core/math.h"
#include "platform/render/window.h"

namespace app {

enum class DeviceKind { Desktop, Phone };

// The kind of device this build runs on: a phone on Android, a desktop everywhere else.
DeviceKind thisDevice();

// The window for that kind of device, for a GUI laid out on `screen` pixels: on a desktop a
// resizable window of that size; on a phone the whole screen, in landscape. Touch is on in both
// (the window run feeds fingers to the on-screen controls).
zf::WindowSettings windowSettingsFor(DeviceKind kind, zf::Vec2 screen);

}  // namespace app
