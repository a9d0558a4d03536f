#pragma once
#include <functional>
#include <span>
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
// volume, render scale or automatic, fullscreen, vsync, and pages of keys and of pad buttons:
// press a control's button, then the key or pad button to give it) whose buttons change the
// settings at once through `apply`;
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
    bool wantsKey() const { return page_ == Page::Keys && !waitingFor_.empty(); }
    // The key pressed while waiting, by its name; Escape or a key without a name gives up.
    void keyPressed(std::string_view keyName);
    // Waiting for the pad button to give a control (the pad page's button was pressed).
    bool wantsPadButton() const { return page_ == Page::Pad && !waitingFor_.empty(); }
    // The pad button pressed while waiting, as SDL names it ("a", "leftshoulder" ...).
    void padButtonPressed(std::string_view buttonName);

    void guiPassEnd(zf::Engine& engine, zf::GuiPhase phase) override;

private:
    enum class Page { Main, Keys, Pad };
    // Where the opener is shown: the main menu, or a level whose pause dialog is open.
    static bool offered(zf::Engine& engine);
    void drawPanel();
    void drawKeys();
    void drawPad();
    // A page of controls, each a button showing what it is bound to; pressing one waits for the
    // key or pad button to give it.
    void drawControls(std::span<const std::string_view> controls, std::span<const std::string_view> captions,
                      const std::function<std::string(std::string_view control)>& shown, const char* waiting);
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
