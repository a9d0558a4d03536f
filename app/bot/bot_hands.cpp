/*
 * Passes the bot's actions to the input service and tracks which buttons it has down. held_ lists
 * those down until released and pressed_ those down for one frame, so beginFrame() has to run
 * before a frame's decisions to end the last frame's presses.
 */
#include "app/bot/bot_hands.h"

#include "platform/input/input.h"

namespace app {
namespace {

// Fingers of the bot's taps, apart from the ones a timeline or the screen reports.
constexpr long long kBotFingerBase = 2'000'000'000;

}  // namespace

void BotHands::beginFrame() {
    for (const std::string& name : pressed_)
        if (!held_.contains(name)) input_.setHeld(name, false);
    pressed_.clear();
}

void BotHands::look(float mouseX, float mouseY) {
    input_.setAxis("Mouse X", mouseX);
    input_.setAxis("Mouse Y", mouseY);
}

void BotHands::move(float horizontal, float vertical) {
    input_.setAxis("Horizontal", horizontal);
    input_.setAxis("Vertical", vertical);
}

void BotHands::hold(std::string_view button, bool down) {
    const bool was = held_.contains(button);
    if (down == was) return;
    if (down) held_.emplace(button);
    else held_.erase(held_.find(button));
    // A button in pressed_ is already down; beginFrame() later releases it or leaves it down
    // according to held_.
    if (!pressed_.contains(button)) input_.setHeld(button, down);
}

void BotHands::press(std::string_view button) {
    if (held_.contains(button) || pressed_.contains(button)) return;
    pressed_.emplace(button);
    input_.setHeld(button, true);
}

void BotHands::tap(zf::Vec2 pixel) {
    input_.pressPointer(pixel);
    // Each tap gets a new finger number, so no two taps share one.
    const long long finger = kBotFingerBase + taps_++;
    input_.touchMoved(finger, pixel);
    input_.touchLifted(finger);
}

void BotHands::rest() {
    move(0.0f, 0.0f);
    look(0.0f, 0.0f);
    for (const std::string& name : held_) input_.setHeld(name, false);
    held_.clear();
}

}  // namespace app
