/*
 * Tracks which keys and mouse buttons are down and rebuilds the named buttons and axes from them
 * on each change. Pointer motion takes a separate path: it is gathered between frames and written
 * out by flushMotion.
 */
#include "platform/render/keyboard_mouse_feed.h"

#include <algorithm>
#include <map>

#include "platform/input/input.h"
#include "platform/render/key_bindings.h"

namespace zf {

void KeyboardMouseFeed::key(SDL_Keycode key, bool down, Input& input) {
    if (down) input.noteDevice(InputDevice::Keyboard);
    // insert reports false for a key already down and erase 0 for one not down, so repeats, and
    // releases arriving after releaseAll, stop here.
    if (down ? !keys_.insert(key).second : keys_.erase(key) == 0) return;
    apply(input);
}

void KeyboardMouseFeed::mouseButton(Uint8 button, bool down, Input& input) {
    if (down) input.noteDevice(InputDevice::Mouse);
    if (down ? !mouse_.insert(button).second : mouse_.erase(button) == 0) return;
    apply(input);
}

void KeyboardMouseFeed::releaseAll(Input& input) {
    keys_.clear();
    mouse_.clear();
    apply(input);
}

void KeyboardMouseFeed::apply(Input& input) {
    std::set<std::string> held;
    std::map<std::string, float> axes;
    for (SDL_Keycode k : keys_) {
        if (std::string_view own = keyButtonName(k); !own.empty()) held.emplace(own);
        for (const KeyBinding& b : bindings_.bindings()) {
            if (b.key != k) continue;
            if (!b.button.empty()) held.emplace(b.button);
            // Keys add up: W and S give 0, W and Up give 2, which is clamped to 1 below.
            if (!b.axis.empty()) axes[std::string(b.axis)] += b.axisValue;
        }
    }
    for (Uint8 m : mouse_) {
        for (const MouseBinding& b : mouseBindings()) {
            if (b.button != m) continue;
            for (std::string_view name : b.buttons) held.emplace(name);
            // Assigned after the keys, so a mouse button overrides a key sum on the same axis.
            for (std::string_view name : b.axes) axes[std::string(name)] = 1.0f;
        }
    }
    // Only differences from held_ are sent, so held_ must not be replaced until both loops are
    // done.
    for (const std::string& name : held_)
        if (!held.contains(name)) input.setHeld(name, false);
    for (const std::string& name : held)
        if (!held_.contains(name)) input.setHeld(name, true);
    held_ = std::move(held);
    // Axes let go of go back to rest; the others take the sum of their keys.
    for (const std::string& name : axesUsed_)
        if (!axes.contains(name)) input.setAxis(name, 0.0f);
    axesUsed_.clear();
    for (const auto& [name, value] : axes) {
        input.setAxis(name, std::clamp(value, -1.0f, 1.0f));
        axesUsed_.insert(name);
    }
}

void KeyboardMouseFeed::flushMotion(Input& input) {
    const bool moved = motionX_ != 0.0f || motionY_ != 0.0f || wheel_ != 0.0f;
    // After motion stops, one more flush gets past this to write zeros; motionSet_ is then false
    // and later flushes return here.
    if (!moved && !motionSet_) return;
    motionSet_ = moved;
    if (moved) input.noteDevice(InputDevice::Mouse);
    input.setAxis("Mouse X", motionX_ * kMouseAxisPerPixel * sensitivity_);
    // Pixels grow downward, so the sign flips unless inverted: 10 pixels down at sensitivity 1
    // gives -1.
    input.setAxis("Mouse Y", (invert_ ? motionY_ : -motionY_) * kMouseAxisPerPixel * sensitivity_);
    input.setAxis("Mouse ScrollWheel", wheel_);
    motionX_ = motionY_ = wheel_ = 0.0f;
}

}  // namespace zf
