#pragma once
#include <SDL_gamecontroller.h>

#include <map>
#include <set>
#include <string>

namespace zf {

class Input;

// Gamepads through SDL's game controller layer (its mapping database, plus a file of extra
// mappings when one is given) into the same named axes and buttons the keyboard feeds: left
// stick to "Horizontal"/"Vertical", right stick to the look deltas "Mouse X"/"Mouse Y", right
// trigger "Fire1", left trigger "Aim", south "Jump", east "Crouch", west "Reload", north
// "ThrowGrenade", left stick press "Fire2" (run), right stick press "Action", shoulders
// "PreviousWeapon"/"NextWeapon", start "P", back "Escape". Pads may come and go at any time.
class GamepadFeed {
public:
    GamepadFeed() = default;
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
    // The button name a pad button feeds, or empty.
    static std::string_view buttonName(SDL_GameControllerButton button);

private:
    void releaseAll(Input& input);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<std::string> held_;
    bool started_ = false;
};

}  // namespace zf
