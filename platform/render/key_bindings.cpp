/*
 * Holds the usual controls as constant tables, hands them out as spans, and maps a key to its own
 * name. One key may appear in several rows and one control may have several keys, so a reader must
 * scan the whole table rather than stop at the first match. The spans and views point at static
 * data and stay valid for the program's whole run.
 */
#include "platform/render/key_bindings.h"

#include <SDL_mouse.h>

#include <array>
#include <string>

namespace zf {
namespace {

// Row order matters: KeyBindingTable copies these rows and its rebind replaces the first one
// matching a control, so with W ahead of Up, rebinding "Vertical+" changes W and leaves the arrow.
constexpr std::array kKeyBindings{
    KeyBinding{SDLK_w, {}, "Vertical", 1.0f},     KeyBinding{SDLK_s, {}, "Vertical", -1.0f},
    KeyBinding{SDLK_UP, {}, "Vertical", 1.0f},    KeyBinding{SDLK_DOWN, {}, "Vertical", -1.0f},
    KeyBinding{SDLK_d, {}, "Horizontal", 1.0f},   KeyBinding{SDLK_a, {}, "Horizontal", -1.0f},
    KeyBinding{SDLK_RIGHT, {}, "Horizontal", 1.0f}, KeyBinding{SDLK_LEFT, {}, "Horizontal", -1.0f},
    KeyBinding{SDLK_SPACE, "Jump", {}},           KeyBinding{SDLK_c, "Crouch", {}},
    KeyBinding{SDLK_LCTRL, "Crouch", {}},         KeyBinding{SDLK_LSHIFT, "Run", {}},
    KeyBinding{SDLK_LSHIFT, "Fire2", {}},
    KeyBinding{SDLK_e, "Action", {}},             KeyBinding{SDLK_g, "ThrowGrenade", {}},
    KeyBinding{SDLK_r, "Reload", {}},             KeyBinding{SDLK_RETURN, "Submit", {}},
    KeyBinding{SDLK_ESCAPE, "Cancel", {}},
};

constexpr std::string_view kLeftButtons[] = {"Fire1", "Mouse0"};
constexpr std::string_view kLeftAxes[] = {"Fire1"};
// Aiming only: "Fire2" is the run button, which a held aim must not press.
constexpr std::string_view kRightButtons[] = {"Aim", "Mouse1"};
constexpr std::string_view kRightAxes[] = {"Aim"};
constexpr std::array kMouseBindings{
    MouseBinding{SDL_BUTTON_LEFT, kLeftButtons, kLeftAxes},
    MouseBinding{SDL_BUTTON_RIGHT, kRightButtons, kRightAxes},
};

struct NamedKey {
    SDL_Keycode key;
    std::string_view name;
};
constexpr std::array kNamedKeys{
    NamedKey{SDLK_ESCAPE, "Escape"}, NamedKey{SDLK_SPACE, "Space"},       NamedKey{SDLK_RETURN, "Return"},
    NamedKey{SDLK_TAB, "Tab"},       NamedKey{SDLK_LSHIFT, "LeftShift"},  NamedKey{SDLK_LCTRL, "LeftControl"},
    NamedKey{SDLK_UP, "Up"},         NamedKey{SDLK_DOWN, "Down"},         NamedKey{SDLK_LEFT, "Left"},
    NamedKey{SDLK_RIGHT, "Right"},
};

// "A".."Z" then "0".."9", each a string that lives as long as the program.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::span<const KeyBinding> gameKeyBindings() { return kKeyBindings; }

std::span<const MouseBinding> mouseBindings() { return kMouseBindings; }

std::string_view keyButtonName(SDL_Keycode key) {
    // Letter and digit keycodes are consecutive, so the distance from the first one indexes the
    // string: SDLK_c gives 2, hence "C".
    if (key >= SDLK_a && key <= SDLK_z) return kLetters.substr(static_cast<std::size_t>(key - SDLK_a), 1);
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits.substr(static_cast<std::size_t>(key - SDLK_0), 1);
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

}  // namespace zf
