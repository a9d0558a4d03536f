#pragma once
#include <SDL_keycode.h>
#include <SDL_stdinc.h>

#include <span>
#include <string_view>

namespace zf {

// A keyboard key's part in the game's controls: a named button it holds and/or an axis it
// pushes toward `axisValue` while held.
struct KeyBinding {
    SDL_Keycode key;
    std::string_view button;
    std::string_view axis;
    float axisValue = 0.0f;
};

// A mouse button's names: the buttons it holds and the axes it sets to 1 while held.
struct MouseBinding {
    Uint8 button;  // SDL_BUTTON_LEFT, ...
    std::span<const std::string_view> buttons;
    std::span<const std::string_view> axes;
};

// Mouse axes move this much per pixel of pointer motion ("Mouse Y" grows upward).
inline constexpr float kMouseAxisPerPixel = 0.1f;

// The game's controls on the keyboard (movement, jump, crouch, run, action, grenade, reload,
// submit and cancel).
std::span<const KeyBinding> gameKeyBindings();
// The game's controls on the mouse buttons.
std::span<const MouseBinding> mouseBindings();
// The button a key also is by its own name: "A".."Z", "0".."9", "Escape", "Space", "Return",
// "Tab", "LeftShift", "LeftControl", "Up", "Down", "Left", "Right"; empty for other keys.
std::string_view keyButtonName(SDL_Keycode key);

}  // namespace zf
