/*
 * Draws the settings panel and turns presses on it into changed settings. Each Draw pass ends in
 * guiPassEnd, which decides whether the panel may show, works out its column and hands over to the
 * drawing method of the current page. The main page edits a copy of the settings and passes it to
 * change(), which stores it and calls the callback when something differs. The two binding pages
 * instead leave a control's name in waitingFor_; a later keyPressed or padButtonPressed consumes
 * that name and goes through change() in the same way.
 */
#include "app/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/flow/game_play.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/gui/gui.h"
#include "platform/input/gamepad_feed.h"
#include "platform/render/key_binding_table.h"

namespace app {
namespace {

// The panel's layout in fractions of the screen: a column right of the pause dialog in a
// level, over the carousel's picture (which takes no presses) on the menu, clear of either
// screen's buttons; from below the level's key line and the menu's title down to above the menu's
// hint line; the opener low on the left, right of the carousel's back arrow and below its
// picture, where neither screen has anything.
constexpr float kLevelLeft = 0.67f, kMenuLeft = 0.36f, kTop = 0.2f, kRowHeight = 0.056f, kGap = 0.01f;
// A main page row spans 0.245 of the width: label 0.1, minus 0.035, half a gap 0.005, value 0.07,
// plus 0.035. The toggles' single button is sized to end at the same right edge.
constexpr float kLabelWidth = 0.1f, kStepWidth = 0.035f, kValueWidth = 0.07f;
constexpr zf::Vec4 kOpener{0.14f, 0.885f, 0.12f, 0.07f};

// What the pad page shows for a button: its name as printed on a pad, not the binding's name.
std::string padCaption(SDL_GameControllerButton button) {
    // These are the buttons with a caption of their own; others fall through to the name SDL gives
    // them, and a dash stands in where SDL has none and returns null.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Left stick press";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Right stick press";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Left shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Right shoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad right";
        default: break;
    }
    const char* name = SDL_GameControllerGetStringForButton(button);
    return name ? name : "-";
}

// The format must take exactly one double. "%.0f%%" with 80 gives "80%"; a text longer than 31
// characters is cut by snprintf, not written past the buffer.
std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The GUI is held by reference, so it must outlive the panel. The callback may be empty: change()
// tests it before calling.
SettingsPanel::SettingsPanel(zf::Gui& gui, Settings settings, Apply apply)
    : gui_(gui), settings_(std::move(settings)), apply_(std::move(apply)) {}

bool SettingsPanel::offered(zf::Engine& engine) {
    // Scene 0 is the main menu, where the panel is offered without looking for a level.
    if (engine.sceneIndex() == 0) return true;
    zf::Scene* scene = engine.scene();
    const game::GamePlay* level = scene ? scene->findComponent<game::GamePlay>() : nullptr;
    // The pause flag and the health are statics of GamePlay, so they are read together with a live
    // level found in the current scene. Health must be above zero, so a pause after the player's
    // death does not offer the panel.
    return level && level->isLive() && game::GamePlay::isPause && game::GamePlay::playerHealth > 0.0f;
}

void SettingsPanel::guiPassEnd(zf::Engine& engine, zf::GuiPhase phase) {
    // Both drawing and press handling happen in this one phase; running in other phases too would
    // handle the buttons more than once a frame.
    if (phase != zf::GuiPhase::Draw) return;
    if (!offered(engine)) {
        // Leaving the menu or the pause resets everything, so the panel next appears closed and on
        // its main page. Clearing waitingFor_ also ends a pending rebind, so a key pressed in play
        // is not taken as a binding.
        open_ = false;
        page_ = Page::Main;
        waitingFor_.clear();
        return;
    }
    // A full-screen ad covers everything; the panel waits under it as it was.
    if (const auto* ads = engine.find<zf::adsdk::AdSimulator>(); ads && ads->fullScreenBusy()) return;
    const zf::Vec2 s = gui_.screenSize();
    // Turns fractions of the screen into pixels, as x, y, width, height. On a 1280 by 720 screen
    // the opener's corner is at 179.2, 637.2.
    const auto px = [&](zf::Vec4 r) { return zf::Vec4(r.x * s.x, r.y * s.y, r.z * s.x, r.w * s.y); };
    // Set before any page is drawn, since the drawing methods all take their column from it.
    left_ = engine.sceneIndex() == 0 ? kMenuLeft : kLevelLeft;
    if (!open_) {
        // The press just sets the flag; the panel itself is drawn from the next Draw pass on, in
        // place of this button.
        if (gui_.button(px(kOpener), "Settings")) open_ = true;
        return;
    }
    if (page_ == Page::Keys) drawKeys();
    else if (page_ == Page::Pad) drawPad();
    else drawPanel();
}

void SettingsPanel::change(const Settings& next) {
    // Compares every field, so calling this on each pass costs no callback while nothing is
    // pressed, nor when a press at a limit leaves the value as it was.
    if (next == settings_) return;
    // Stored before the callback runs, so a callback that asks for settings() sees the new values.
    settings_ = next;
    if (apply_) apply_(settings_);
}

void SettingsPanel::keyPressed(std::string_view keyName) {
    // The wait ends whatever the key was: the name is taken out first, and an explicit clear
    // follows because a moved-from string has no promised content.
    const std::string control = std::move(waitingFor_);
    waitingFor_.clear();
    if (control.empty() || keyName.empty() || keyName == "Escape") return;
    Settings next = settings_;
    // Replaces the control's earlier key, if it had one, and leaves the entries of other controls
    // alone.
    next.keys[control] = std::string(keyName);
    change(next);
}

void SettingsPanel::padButtonPressed(std::string_view buttonName) {
    const std::string control = std::move(waitingFor_);
    // Cleared before the checks below, so giving up ends the wait too and the row shows its
    // binding again.
    waitingFor_.clear();
    // Back gives up, as Escape does on the keys page.
    if (control.empty() || buttonName.empty() || buttonName == "back") return;
    Settings next = settings_;
    next.gamepad[control] = std::string(buttonName);
    change(next);
}

void SettingsPanel::drawKeys() {
    // Each control is paired by position with its caption below, so both arrays must keep the same
    // order and length. A trailing + or - names one side of an axis.
    static constexpr std::string_view kControls[] = {"Vertical+", "Vertical-", "Horizontal-", "Horizontal+", "Jump",
                                                     "Crouch", "Run", "Action", "ThrowGrenade", "Reload"};
    static constexpr std::string_view kCaptions[] = {"Forward", "Back", "Left", "Right", "Jump",
                                                     "Crouch", "Run", "Use", "Grenade", "Reload"};
    // Starts from the usual keys and lays the player's choices over them, so rows without a choice
    // still show a key. It is rebuilt on each pass and thus follows a rebind at once.
    zf::KeyBindingTable keys;
    for (const auto& [control, key] : settings_.keys) keys.rebind(control, key);
    const auto shown = [&](std::string_view control) {
        // The first matching binding is the one shown. "Horizontal-" matches a binding whose axis
        // is "Horizontal" and whose value is not above zero; a name without a sign is compared
        // with the button name as a whole.
        for (const zf::KeyBinding& b : keys.bindings()) {
            const bool match = control.back() == '+' || control.back() == '-'
                                   ? b.axis == control.substr(0, control.size() - 1) && (b.axisValue > 0.0f) == (control.back() == '+')
                                   : b.button == control;
            if (match) return std::string(zf::keyButtonName(b.key));
        }
        return std::string("-");
    };
    drawControls(kControls, kCaptions, shown, "Press a key");
}

void SettingsPanel::drawPad() {
    // Paired by position with the captions; Fire2, for example, is shown as "Run".
    static constexpr std::string_view kControls[] = {"Jump", "Crouch", "Fire2", "Action", "ThrowGrenade", "Reload",
                                                     "PreviousWeapon", "NextWeapon", "Fire1", "Aim"};
    static constexpr std::string_view kCaptions[] = {"Jump", "Crouch", "Run", "Use", "Grenade", "Reload",
                                                     "Last weapon", "Next weapon", "Fire", "Aim"};
    // A feed made just to look up bindings: the defaults with the player's buttons laid over them,
    // as on the keys page.
    zf::GamepadFeed pad;
    for (const auto& [control, button] : settings_.gamepad) pad.rebind(control, button);
    const auto shown = [&](std::string_view control) {
        const SDL_GameControllerButton b = pad.buttonOf(control);
        if (b != SDL_CONTROLLER_BUTTON_INVALID) return padCaption(b);
        // Fire and aim keep their triggers whatever button they are given.
        if (control == "Fire1") return std::string("Right trigger");
        if (control == "Aim") return std::string("Left trigger");
        return std::string("-");
    };
    drawControls(kControls, kCaptions, shown, "Press a button");
}

void SettingsPanel::drawControls(std::span<const std::string_view> controls, std::span<const std::string_view> captions,
                                 const std::function<std::string(std::string_view control)>& shown, const char* waiting) {
    const zf::Vec2 s = gui_.screenSize();
    const auto px = [&](float x, float y, float w, float h) { return zf::Vec4(x * s.x, y * s.y, w * s.x, h * s.y); };
    constexpr float kRow = 0.052f, kWidth = kLabelWidth + kStepWidth * 2.0f + kValueWidth;
    // One row more than there are controls, for the Back button. Ten controls make 11 rows of
    // 0.058, so the backdrop is 0.668 high and ends at 0.848 of the screen.
    const auto rows = static_cast<float>(controls.size() + 1);
    gui_.drawTexture(px(left_ - 0.01f, kTop - 0.02f, kWidth + 0.03f, rows * (kRow + 0.006f) + 0.03f), zf::TextureRef{});
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const float top = kTop + static_cast<float>(i) * (kRow + 0.006f);
        gui_.label(px(left_, top + kRow * 0.2f, kLabelWidth, kRow), std::string(captions[i]));
        // A single name is kept, so one row at most shows the prompt; pressing another row moves
        // the wait there.
        const std::string text = waitingFor_ == controls[i] ? std::string(waiting) : shown(controls[i]);
        if (gui_.button(px(left_ + kLabelWidth, top, kWidth - kLabelWidth, kRow), text)) waitingFor_ = std::string(controls[i]);
    }
    const float top = kTop + static_cast<float>(controls.size()) * (kRow + 0.006f);
    if (gui_.button(px(left_ + kLabelWidth, top, kWidth - kLabelWidth, kRow), "Back")) {
        // Without this the wait would outlive the page and the prompt would reappear on returning
        // to it.
        waitingFor_.clear();
        page_ = Page::Main;
    }
}

void SettingsPanel::drawPanel() {
    const zf::Vec2 s = gui_.screenSize();
    const auto px = [&](float x, float y, float w, float h) { return zf::Vec4(x * s.x, y * s.y, w * s.x, h * s.y); };
    // The rows edit this copy, and change() at the end compares it with the stored settings, so
    // the callback runs at most once a pass.
    Settings next = settings_;
    // A dim backdrop, so the rows read over the scene's own pictures.
    gui_.drawTexture(px(left_ - 0.01f, kTop - 0.02f, kLabelWidth + kStepWidth * 2.0f + kValueWidth + 0.03f, 10.0f * (kRowHeight + kGap) + 0.03f),
                     zf::TextureRef{});
    int row = 0;
    // Reads the running row count, so the rows must be called in the order they appear, and each
    // must advance the count.
    const auto y = [&] { return kTop + static_cast<float>(row) * (kRowHeight + kGap); };
    // A row of a label, a minus button, the value and a plus button; returns -1, 0 or +1.
    const auto stepper = [&](const std::string& label, const std::string& value) {
        const float top = y();
        float x = left_;
        gui_.label(px(x, top + kRowHeight * 0.25f, kLabelWidth, kRowHeight), label);
        x += kLabelWidth;
        int step = 0;
        if (gui_.button(px(x, top, kStepWidth, kRowHeight), "-")) step = -1;
        x += kStepWidth + kGap * 0.5f;
        gui_.label(px(x + 0.01f, top + kRowHeight * 0.25f, kValueWidth, kRowHeight), value);
        x += kValueWidth;
        if (gui_.button(px(x, top, kStepWidth, kRowHeight), "+")) step = 1;
        ++row;
        return step;
    };
    // A row of a label and a button showing the value; true when pressed.
    const auto toggle = [&](const std::string& label, const std::string& value) {
        const float top = y();
        gui_.label(px(left_, top + kRowHeight * 0.25f, kLabelWidth, kRowHeight), label);
        const bool pressed =
            gui_.button(px(left_ + kLabelWidth, top, kStepWidth * 2.0f + kValueWidth + kGap * 0.5f, kRowHeight), value);
        ++row;
        return pressed;
    };

    // Rounding to tenths keeps repeated steps from gathering float error and brings odd values
    // onto the grid: 1.26 steps up to 1.4. A step up from 5 is clamped back to 5.
    if (int d = stepper("Look speed", number("%.1f", next.lookSensitivity)))
        next.lookSensitivity = std::clamp(std::round((next.lookSensitivity + 0.1f * d) * 10.0f) / 10.0f, 0.1f, 5.0f);
    if (toggle("Invert look", next.invertLook ? "On" : "Off")) next.invertLook = !next.invertLook;
    // Steps of 5 from the present value, without rounding: 65 goes to 70, and 108 stops at 110.
    if (int d = stepper("Field of view", number("%.0f", next.fieldOfView)))
        next.fieldOfView = std::clamp(next.fieldOfView + 5.0f * d, 40.0f, 110.0f);
    if (int d = stepper("Volume", number("%.0f%%", next.masterVolume * 100.0f)))
        next.masterVolume = std::clamp(std::round((next.masterVolume + 0.1f * d) * 10.0f) / 10.0f, 0.0f, 1.0f);
    // Render scale: automatic, or a fixed 50 to 100 %; stepping past either end goes automatic.
    const std::string scale = next.autoRenderScale ? "Auto" : number("%.0f%%", next.renderScale * 100.0f);
    if (int d = stepper("Render scale", scale)) {
        // Leaving automatic enters the range at the end the step comes from: plus gives 50 %,
        // minus gives 100 %.
        if (next.autoRenderScale) {
            next.autoRenderScale = false;
            next.renderScale = d > 0 ? 0.5f : 1.0f;
        } else {
            // From 0.9 a plus gives 1.0; the next gives 1.1, which turns automatic on and leaves
            // renderScale at 1.0. The small margin keeps float error at either limit from counting
            // as a step past it.
            const float v = std::round((next.renderScale + 0.1f * d) * 10.0f) / 10.0f;
            if (v > 1.0f + 1e-4f || v < 0.5f - 1e-4f) next.autoRenderScale = true;
            else next.renderScale = v;
        }
    }
    if (toggle("Fullscreen", next.fullscreen ? "On" : "Off")) next.fullscreen = !next.fullscreen;
    if (toggle("Vsync", next.vsync ? "On" : "Off")) next.vsync = !next.vsync;
    // The new page is drawn from the next pass; the rest of this one still completes.
    if (toggle("Controls", "Keys")) page_ = Page::Keys;
    if (toggle("Gamepad", "Buttons")) page_ = Page::Pad;
    if (gui_.button(px(left_ + kLabelWidth, y(), kStepWidth * 2.0f + kValueWidth + kGap * 0.5f, kRowHeight), "Done"))
        open_ = false;
    change(next);
}

}  // namespace app
