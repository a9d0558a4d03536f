#include "platform/render/key_binding_table.h"

#include <algorithm>

namespace zf {
namespace {

// Control names a key may be given beyond those the usual table holds.
constexpr std::string_view kExtraControls[] = {"Fire1", "Fire2", "Aim", "Run", "P"};

struct Side {
    std::string_view axis;
    float value = 0.0f;
};

// "Vertical+" is the Vertical axis pushed to +1; a plain name is no axis side.
Side axisSide(std::string_view control) {
    if (control.size() < 2) return {};
    const char sign = control.back();
    if (sign != '+' && sign != '-') return {};
    return {control.substr(0, control.size() - 1), sign == '+' ? 1.0f : -1.0f};
}

}  // namespace

SDL_Keycode keyFromName(std::string_view name) {
    if (name.empty()) return SDLK_UNKNOWN;
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
        if (keyButtonName(k) == name) return k;
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
        if (keyButtonName(k) == name) return k;
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_TAB, SDLK_LSHIFT, SDLK_LCTRL, SDLK_UP, SDLK_DOWN,
                          SDLK_LEFT, SDLK_RIGHT})
        if (keyButtonName(k) == name) return k;
    return SDLK_UNKNOWN;
}

KeyBindingTable::KeyBindingTable() : bindings_(gameKeyBindings().begin(), gameKeyBindings().end()) {}

bool KeyBindingTable::rebind(std::string_view control, std::string_view keyName) {
    const SDL_Keycode key = keyFromName(keyName);
    if (key == SDLK_UNKNOWN) return false;
    const Side side = axisSide(control);
    const auto isControl = [&](const KeyBinding& b) {
        return side.axis.empty() ? b.button == control : b.axis == side.axis && b.axisValue == side.value;
    };
    auto own = std::find_if(bindings_.begin(), bindings_.end(), isControl);
    KeyBinding made{key, {}, {}, 0.0f};
    if (own == bindings_.end()) {
        // Only names the game reads: the usual table's, and a few it binds to the mouse.
        const bool known = side.axis.empty()
                               ? std::find(std::begin(kExtraControls), std::end(kExtraControls), control) != std::end(kExtraControls)
                               : std::any_of(bindings_.begin(), bindings_.end(), [&](const KeyBinding& b) { return b.axis == side.axis; });
        if (!known) return false;
        const std::string_view stored = names_.emplace_back(side.axis.empty() ? control : side.axis);
        if (side.axis.empty()) made.button = stored;
        else {
            made.axis = stored;
            made.axisValue = side.value;
        }
    } else {
        made = *own;
        made.key = key;
    }
    // The key leaves whatever else it did; the control's first key becomes it.
    std::erase_if(bindings_, [&](const KeyBinding& b) { return b.key == key; });
    own = std::find_if(bindings_.begin(), bindings_.end(), isControl);
    if (own != bindings_.end()) *own = made;
    else bindings_.push_back(made);
    return true;
}

}  // namespace zf
