/*
 * Translates SDL game controller events into Input's named buttons and axes. Sticks and triggers
 * go through shaped and have fixed names, while buttons look their name up in bindings_, which
 * rebind can change. All open pads share held_, the names they hold down: a change reaches Input
 * only when it differs from that set, and releaseAll uses it to let go of exactly those names. The
 * events carry an instance id, so pads_ is keyed by it.
 */
#include "platform/input/gamepad_feed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace zf {
namespace {

struct PadButton {
    SDL_GameControllerButton button;
    std::string_view control;
};
// Copied into bindings_ at construction and on a reset, and also the list of controls that rebind
// accepts, together with kExtraControls.
constexpr PadButton kUsualButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "Crouch"},
    {SDL_CONTROLLER_BUTTON_X, "Reload"},
    {SDL_CONTROLLER_BUTTON_Y, "ThrowGrenade"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Fire2"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Action"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PreviousWeapon"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "NextWeapon"},
    {SDL_CONTROLLER_BUTTON_START, "P"},
    {SDL_CONTROLLER_BUTTON_BACK, "Escape"},
};

// Controls a pad button may be given beyond the usual ones (the triggers feed these too; the
// game reads "Run" as "Fire2" does).
constexpr std::string_view kExtraControls[] = {"Fire1", "Aim", "Run"};

// The right stick at full tilt turns the view as a mouse moving this far each frame would.
constexpr float kLookPerFrame = 1.0f;

}  // namespace

GamepadFeed::GamepadFeed() {
    for (const PadButton& b : kUsualButtons) bindings_.push_back({b.button, std::string(b.control)});
}

// The pads are closed while the subsystem still runs. It is quit only if start succeeded, because
// SDL counts each init against a quit.
GamepadFeed::~GamepadFeed() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadFeed::start(const std::string& extraMappingsFile) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(std::string("gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // A missing or unreadable mappings file is not fatal: pads that SDL already knows still work.
    if (!extraMappingsFile.empty() && std::filesystem::exists(extraMappingsFile) &&
        SDL_GameControllerAddMappingsFromFile(extraMappingsFile.c_str()) < 0)
        log::warning("gamepad mappings in " + extraMappingsFile + " could not be read: " + SDL_GetError());
    // SDL also announces pads that were attached at startup as added events, so the same pad can
    // reach deviceAdded twice.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) deviceAdded(i);
    return true;
}

void GamepadFeed::deviceAdded(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
    if (!pad) return;
    // The joystick index is only a position in the current device list and may shift; the instance
    // id stays with the pad until it is unplugged.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.contains(id)) {
        // SDL counts opens of the same pad, so this close undoes only the second open and the
        // stored pointer stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    log::info(std::string("gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void GamepadFeed::deviceRemoved(SDL_JoystickID instance, Input& input) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    // A pad pulled out mid-run must not leave the player walking or firing.
    releaseAll(input);
}

// Half travel, 16384, gives about 0.5 and comes out as (0.5 - 0.2) / 0.8 = 0.375, so there is no
// jump at the edge of the dead zone. The clamp is for -32768, which divides to slightly less than
// -1.
float GamepadFeed::shaped(Sint16 value) {
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    const float a = std::abs(v);
    if (a < kDeadZone) return 0.0f;
    return std::copysign((a - kDeadZone) / (1.0f - kDeadZone), v);
}

std::string_view GamepadFeed::controlOf(SDL_GameControllerButton button) const {
    for (const Binding& b : bindings_)
        if (b.button == button) return b.control;
    return {};
}

SDL_GameControllerButton GamepadFeed::buttonOf(std::string_view control) const {
    for (const Binding& b : bindings_)
        if (b.control == control) return b.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

void GamepadFeed::useUsualBindings(Input& input) {
    releaseAll(input);
    bindings_.clear();
    for (const PadButton& b : kUsualButtons) bindings_.push_back({b.button, std::string(b.control)});
}

// Both names are checked before anything changes. Giving "Jump" the button "b" removes the pairs
// A-Jump and B-Crouch and adds B-Jump, which leaves Crouch without a button and A feeding nothing.
bool GamepadFeed::rebind(std::string_view control, std::string_view buttonName) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(buttonName).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    const bool known = std::any_of(std::begin(kUsualButtons), std::end(kUsualButtons),
                                   [&](const PadButton& b) { return b.control == control; }) ||
                       std::find(std::begin(kExtraControls), std::end(kExtraControls), control) != std::end(kExtraControls);
    if (!known) return false;
    // The button leaves whatever it fed; the control's button becomes it.
    std::erase_if(bindings_, [&](const Binding& b) { return b.button == button || b.control == control; });
    bindings_.push_back({button, std::string(control)});
    return true;
}

void GamepadFeed::axis(SDL_GameControllerAxis axis, Sint16 value, Input& input) {
    const float v = shaped(value);
    // A stick resting a little off centre is no sign that the player picked the pad up.
    if (std::abs(v) > 0.5f) input.noteDevice(InputDevice::Gamepad);
    // A trigger feeds an axis with its full range and a button that is down above 0.5. That is the
    // shaped value, so the finger has to pass 0.2 + 0.5 * 0.8 = 0.6 of the travel.
    auto trigger = [&](const char* name) {
        const bool down = v > 0.5f;
        input.setAxis(name, std::max(0.0f, v));
        // Passing on only changes keeps a trigger at rest from releasing the same control while
        // the keyboard holds it.
        if (down != held_.contains(name)) {
            input.setHeld(name, down);
            if (down) held_.insert(name);
            else held_.erase(name);
        }
    };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input.setAxis("Horizontal", v); break;
        // SDL counts stick travel downward as positive, while the game's vertical axes count
        // upward, hence the sign here and for "Mouse Y".
        case SDL_CONTROLLER_AXIS_LEFTY: input.setAxis("Vertical", -v); break;
        // SDL reports a stick only when it moves, but Input keeps the last value fed, so a stick
        // held still goes on turning the view every frame.
        case SDL_CONTROLLER_AXIS_RIGHTX: input.setAxis("Mouse X", v * kLookPerFrame); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input.setAxis("Mouse Y", -v * kLookPerFrame); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger("Fire1"); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: trigger("Aim"); break;
        default: break;
    }
}

void GamepadFeed::button(SDL_GameControllerButton button, bool down, Input& input) {
    const std::string_view name = controlOf(button);
    // A button without a binding does nothing, not even mark the gamepad as the device in use.
    if (name.empty()) return;
    const std::string key(name);
    if (down) input.noteDevice(InputDevice::Gamepad);
    if (down == held_.contains(key)) return;
    input.setHeld(key, down);
    if (down) held_.insert(key);
    else held_.erase(key);
}

void GamepadFeed::releaseAll(Input& input) {
    for (const std::string& name : held_) input.setHeld(name, false);
    held_.clear();
    // Axes are not tracked in held_, so every axis a pad can feed is centred, whether or not it
    // was off centre.
    for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Aim"}) input.setAxis(a, 0.0f);
}

}  // namespace zf
