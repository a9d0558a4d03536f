#pragma once
#include <functional>
#include <string>

#include "app/settings.h"
#include "platform/core/engine.h"

namespace zf {
class Gui;
}

namespace app {

// The settings panel of a window run: a "Settings" button on the main menu and beside the
// level's pause dialog opens a panel of rows (look sensitivity, invert, field of view, master
// volume, render scale or automatic, fullscreen, vsync) whose buttons change the settings at
// once through `apply`; "Done" closes it. Drawn as immediate-mode GUI at the end of each draw
// pass, over the scene's own; it sits where the menu and the pause dialog have no buttons.
class SettingsPanel : public zf::FrameObserver {
public:
    using Apply = std::function<void(const Settings&)>;

    SettingsPanel(zf::Gui& gui, Settings settings, Apply apply);

    bool isOpen() const { return open_; }
    const Settings& settings() const { return settings_; }
    // Takes settings changed elsewhere (F11).
    void setSettings(const Settings& s) { settings_ = s; }

    void guiPassEnd(zf::Engine& engine, zf::GuiPhase phase) override;

private:
    // Where the opener is shown: the main menu, or a level whose pause dialog is open.
    static bool offered(zf::Engine& engine);
    void drawPanel();

    zf::Gui& gui_;
    Settings settings_;
    Apply apply_;
    bool open_ = false;
};

}  // namespace app
