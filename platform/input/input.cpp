/*
 * Collects what the input sources feed and publishes it once a frame. The feeding calls write only
 * pending values; frameBegin copies these into the state that held, pressed, axis and touches
 * read, eases the digital axes, and then blanks the player's controls if the scene's touch
 * controls are all hidden. State for a name is created when it is first fed, so reading a name
 * never fed gives false or 0. The sets of declared names are separate and do not limit feeding.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

// What stays live while the on-screen controls are hidden: nothing of these moves the player.
constexpr std::string_view kNotThePlayers[] = {"P", "Escape", "Back", "Mouse0"};

bool notThePlayers(std::string_view name) {
    return std::find(std::begin(kNotThePlayers), std::end(kNotThePlayers), name) != std::end(kNotThePlayers);
}

}  // namespace

bool touchControlsShown(InputDevice lastUsed, bool touchScreenFirst) {
    switch (lastUsed) {
        case InputDevice::Touch:
            return true;
        case InputDevice::None:
            return touchScreenFirst;
        case InputDevice::Keyboard:
        case InputDevice::Mouse:
        case InputDevice::Gamepad:
            return false;
    }
    return false;
}

// Only declares names; "Aim" and "Fire1" are both buttons and axes because triggers feed both.
Input::Input() {
    // The touch-control layer's names, the keys the levels read, and the keyboard keys.
    for (const char* b : {"Jump", "Crouch", "Fire1", "Fire2", "Aim", "ThrowGrenade", "Action", "Run", "Reload",
                          "Submit", "Cancel", "Escape", "Space", "Return", "Tab", "LeftShift", "LeftControl",
                          "Up", "Down", "Left", "Right", "Mouse0", "Mouse1", "NextWeapon", "PreviousWeapon"})
        buttons_.insert(b);
    for (char c = 'A'; c <= 'Z'; ++c) buttons_.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) buttons_.insert(std::string(1, c));
    for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Aim", "Fire1", "Mouse ScrollWheel"})
        axes_.insert(a);
    for (const char* a : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) deltaAxes_.insert(a);
}

float Input::axis(std::string_view name) const {
    auto it = axisState_.find(name);
    return it == axisState_.end() ? 0.0f : it->second.smooth;
}

float Input::axisRaw(std::string_view name) const {
    auto it = axisState_.find(name);
    return it == axisState_.end() ? 0.0f : it->second.raw;
}

bool Input::held(std::string_view name) const {
    auto it = buttonState_.find(name);
    return it != buttonState_.end() && it->second.held;
}

bool Input::pressed(std::string_view name) const {
    auto it = buttonState_.find(name);
    return it != buttonState_.end() && it->second.pressed;
}

bool Input::released(std::string_view name) const {
    auto it = buttonState_.find(name);
    return it != buttonState_.end() && it->second.released;
}

// Edges add up until the next frame. A key that goes down and up between two frames is then seen
// as pressed and released though not held, so a quick tap is not lost. Feeding down again while it
// is down, as key repeat does, makes no new press.
void Input::setHeld(std::string_view name, bool down) {
    auto it = buttonState_.find(name);
    if (it == buttonState_.end()) it = buttonState_.emplace(std::string(name), ButtonState{}).first;
    ButtonState& b = it->second;
    if (down && !b.pendingHeld) b.pendingPress = true;
    if (!down && b.pendingHeld) b.pendingRelease = true;
    b.pendingHeld = down;
}

void Input::setAxis(std::string_view name, float value) {
    auto it = axisState_.find(name);
    if (it == axisState_.end()) it = axisState_.emplace(std::string(name), AxisState{}).first;
    it->second.pending = value;
}

bool Input::pendingHeld(std::string_view name) const {
    auto it = buttonState_.find(name);
    return it != buttonState_.end() && it->second.pendingHeld;
}

bool Input::pendingPress(std::string_view name) const {
    auto it = buttonState_.find(name);
    return it != buttonState_.end() && it->second.pendingPress;
}

float Input::pendingAxis(std::string_view name) const {
    auto it = axisState_.find(name);
    return it == axisState_.end() ? 0.0f : it->second.pending;
}

// Going through setHeld lets the next frame see a release for each button that was down, and
// marked touches get their last frame with ended set.
void Input::releaseAll() {
    for (auto& [name, b] : buttonState_) setHeld(name, false);
    for (auto& [name, a] : axisState_) a.pending = 0.0f;
    for (auto& [id, t] : pendingTouches_) t.lifted = true;
}

void Input::frameBegin(Engine& engine) {
    for (auto& [name, b] : buttonState_) {
        b.pressed = b.pendingPress;
        b.released = b.pendingRelease;
        b.held = b.pendingHeld;
        b.pendingPress = b.pendingRelease = false;
    }
    // Digital axes ease toward their target; a reversal snaps through zero first, as pads do.
    const float step = 3.0f * engine.clock().unscaledFrameTime();
    for (auto& [name, a] : axisState_) {
        a.raw = a.pending;
        if (deltaAxes_.contains(name)) {
            a.smooth = a.raw;
            continue;
        }
        // With smooth at 0.6 and raw at -1 the value drops to 0 and then moves to -0.05 in the
        // same frame.
        if (a.raw * a.smooth < 0.0f) a.smooth = 0.0f;
        float d = a.raw - a.smooth;
        a.smooth = std::abs(d) <= step ? a.raw : a.smooth + std::copysign(step, d);
    }
    // Runs after the copy so that it overrides it. The press edges are already used up, so a key
    // held throughout comes back as held without a new press, and axes ease up from 0 again.
    if (!playerControlsLive()) {
        // What was fed stays pending, so a key still down when play resumes is held again.
        for (auto& [name, b] : buttonState_)
            if (!notThePlayers(name)) b.held = b.pressed = b.released = false;
        for (auto& [name, a] : axisState_) a.raw = a.smooth = 0.0f;
    }
    // Pointer presses last one frame and are not silenced with the player's controls.
    presses_.swap(pendingPresses_);
    pendingPresses_.clear();
    touches_.clear();
    for (auto it = pendingTouches_.begin(); it != pendingTouches_.end();) {
        PendingTouch& t = it->second;
        // A new finger has no earlier position, so its previous equals its position and it shows
        // no movement on its first frame.
        touches_.push_back({it->first, t.position, t.fresh ? t.position : t.seen, t.fresh, t.lifted});
        t.seen = t.position;
        t.fresh = false;
        // A lifted finger is dropped only after it was reported, which gives even the shortest tap
        // its one frame.
        it = t.lifted ? pendingTouches_.erase(it) : std::next(it);
    }
}

void Input::touchMoved(long long id, Vec2 position) {
    auto [it, fresh] = pendingTouches_.try_emplace(id);
    it->second.position = position;
    if (fresh) it->second.seen = position;
    // An id that touches again before the frame begins carries on as the same finger.
    it->second.lifted = false;
}

void Input::touchLifted(long long id) {
    if (auto it = pendingTouches_.find(id); it != pendingTouches_.end()) it->second.lifted = true;
}

// The pointer serves only as an identity and is never followed. Hiding leaves sceneHasControls_
// set, which is how a scene whose controls are all hidden differs from one that has none.
void Input::controlShown(const void* control, bool shown) {
    if (shown) {
        shownControls_.insert(control);
        sceneHasControls_ = true;
    } else {
        shownControls_.erase(control);
    }
}

// Without this reset, a scene with no touch controls would stay silenced after one that had them.
// Controls of the old scene must have reported themselves hidden by now.
void Input::sceneChanged(Engine&) {
    // The old scene's controls have gone (and said so); the new scene's say so as they appear.
    sceneHasControls_ = !shownControls_.empty();
}

}  // namespace zf
