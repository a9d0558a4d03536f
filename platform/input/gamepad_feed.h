#pragma once
#include <SDL_gamecontroller.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

class Input;

// Gamepads through SDL's game controller layer (its mapping database, plus a file of extra
// mappings when one is given) into the same named axes and buttons the keyboard feeds: left
// stick to "Horizontal"/"Vertical", right stick to the look deltas "Mouse X"/"Mouse Y", right
// trigger "Fire1", left trigger "Aim", south "Jump", east "Crouch", west "Reload", north
// "ThrowGrenade", left stick press "Fire2" (run), right stick press "Action", shoulders
// "PreviousWeapon"/"NextWeapon", start "P", back "Escape" (the usual buttons; rebind changes
// them). Pads may come and go at any time.
class GamepadFeed {
public:
    // A pad button and the control it feeds.
    struct Binding {
        SDL_GameControllerButton button;
        std::string control;
    };

    GamepadFeed();
    ~GamepadFeed();
    GamepadFeed(const GamepadFeed&) = delete;
    GamepadFeed& operator=(const GamepadFeed&) = delete;

    // Starts SDL's game controller layer and opens every pad already attached; false when the
    // layer cannot start (the game then runs without pads).
    bool start(const std::string& extraMappingsFile = {});
    // SDL_CONTROLLERDEVICEADDED / REMOVED.
    void deviceAdded(int joystickIndex);
    void deviceRemoved(SDL_JoystickID instance, Input& input);

    // A stick or trigger moved (SDL's raw value, -32768..32767) / a button went down or up.
    void axis(SDL_GameControllerAxis axis, Sint16 value, Input& input);
    void button(SDL_GameControllerButton button, bool down, Input& input);

    // Stick values below this share of full travel read as 0.
    static constexpr float kDeadZone = 0.2f;
    // The stick value after the dead zone, in [-1, 1], rescaled so that it starts from 0.
    static float shaped(Sint16 value);
    // The control a pad button feeds, or empty.
    std::string_view controlOf(SDL_GameControllerButton button) const;
    // The pad button that feeds `control`, or SDL_CONTROLLER_BUTTON_INVALID.
    SDL_GameControllerButton buttonOf(std::string_view control) const;
    // Gives `control` the pad button SDL names `buttonName` ("a", "leftshoulder", "dpup" ...): its
    // button is replaced and the button is taken from the control that had it. False, changing
    // nothing, for a control the game does not read or a name that is no button.
    bool rebind(std::string_view control, std::string_view buttonName);
    // Back to the usual buttons, releasing what the pads hold (a held button may feed another
    // control once rebound).
    void useUsualBindings(Input& input);
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    void releaseAll(Input& input);

    std::vector<Binding> bindings_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<std::string> held_;
    bool started_ = false;
};

}  // namespace zf
