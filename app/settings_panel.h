#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "platform/core/engine.h"

namespace zf {
class Gui;
}

namespace app {

// The settings panel of a window run: a "Settings" button on the main menu and beside the
// level's pause dialog opens a panel of rows (look sensitivity, invert, field of view, master
// volume, render scale or automatic, fullscreen, vsync, and a page of keys: press a control's
// button, then the key to give it) whose buttons change the settings at once through `apply`;
// "Done" closes it. Drawn as immediate-mode GUI at the end of each draw
// pass, over the scene's own; it sits where the menu and the pause dialog have no buttons.
class SettingsPanel : public zf::FrameObserver {
public:
    using Apply = std::function<void(const Settings&)>;

    SettingsPanel(zf::Gui& gui, Settings settings, Apply apply);

    bool isOpen() const { return open_; }
    const Settings& settings() const { return settings_; }
    // Takes settings changed elsewhere (F11).
    void setSettings(const Settings& s) { settings_ = s; }

    // Waiting for the key to give a control (the keys page's button was pressed).
    bool wantsKey() const { return !waitingFor_.empty(); }
    // The key pressed while waiting, by its name; Escape or a key without a name gives up.
    void keyPressed(std::string_view keyName);

    void guiPassEnd(zf::Engine& engine, zf::GuiPhase phase) override;

private:
    enum class Page { Main, Keys };
    // Where the opener is shown: the main menu, or a level whose pause dialog is open.
    static bool offered(zf::Engine& engine);
    void drawPanel();
    void drawKeys();
    void change(const Settings& next);

    zf::Gui& gui_;
    Settings settings_;
    Apply apply_;
    bool open_ = false;
    float left_ = 0.0f;  // where the column starts, in screen widths
    Page page_ = Page::Main;
    std::string waitingFor_;
};

}  // namespace app
