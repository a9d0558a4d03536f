#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace zf {
class Input;
}

namespace app {

// The bot's hands: everything it does goes through the named inputs the player's devices feed
// (the look axes as a thumb's drag gives them, the stick, buttons and keys, taps on the screen),
// so what it does is what a recording of the run sees and a replay plays back.
class BotHands {
public:
    explicit BotHands(zf::Input& input) : input_(input) {}

    // Before deciding a frame: lets go of the buttons that were only pressed last frame.
    void beginFrame();
    // The look axes for the next frame (a drag's movement; zero holds the view still).
    void look(float mouseX, float mouseY);
    // The stick: -1 to 1 right and forward.
    void move(float horizontal, float vertical);
    void hold(std::string_view button, bool down);
    // Down for one frame.
    void press(std::string_view button);
    // A finger down and up at screen pixels (origin top left), as a tap on the glass.
    void tap(zf::Vec2 pixel);
    // Takes every hand off: stick centred, no look, no button held.
    void rest();
    // A scene change released every input; nothing is held any more.
    void forget() { held_.clear(); pressed_.clear(); }

private:
    zf::Input& input_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> pressed_;
    long long taps_ = 0;
};

}  // namespace app
