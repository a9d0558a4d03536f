#pragma once
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/key_bindings.h"

namespace zf {

// The keyboard controls in force: the game's usual bindings with the player's changes. A
// control is a button name ("Jump") or an axis side ("Vertical+", "Horizontal-").
class KeyBindingTable {
public:
    // The usual bindings.
    KeyBindingTable();

    // Gives `control` the key named `keyName` (as keyButtonName names keys): its first key is
    // replaced (a second one, like the arrows beside WASD, stays), and the key is taken from
    // every other control that had it. False, changing nothing, for an unknown control or key.
    bool rebind(std::string_view control, std::string_view keyName);

    std::span<const KeyBinding> bindings() const { return bindings_; }

private:
    std::vector<KeyBinding> bindings_;
    std::deque<std::string> names_;  // control names the usual table does not hold
};

// The key keyButtonName calls `name`, or SDLK_UNKNOWN.
SDL_Keycode keyFromName(std::string_view name);

}  // namespace zf
