#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/field_types.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/texture_library.h"

namespace zf {

class Input;
class Button;

// What the immediate-mode passes asked to draw in the last draw pass, in drawing order.
struct GuiDrawCommand {
    enum class Kind { Texture, Label, Button, Spinner, Notice } kind;
    Vec4 rect;  // pixels
    std::string text;
    // Textures: the picture, stretched to fill. Styled buttons: the picture of their state.
    TextureRef texture;
    std::string skin;
    // The custom style of a styled button, or -1.
    int style = -1;
    // Spinners: the angle in degrees its lit spoke points at.
    float angle = 0.0f;
};

// The GUI service: screen size, the current skin and the immediate-mode calls components make
// in their GUI passes, the presses of retained buttons, the skins and the pictures.
//
// A pointer press (a mouse click, a touch, a scripted tap) is seen once: by the topmost live
// retained button under it, or else by the first immediate-mode button that contains it in the
// draw pass of its frame. Layout passes see no presses.
class Gui : public FrameObserver {
public:
    explicit Gui(Vec2 screenSize = {1280.0f, 720.0f}) : screen_(screenSize) {}

    // Provides this service to the engine and joins its frames (after the input service, so
    // presses fed for a frame reach buttons in that frame).
    void install(Engine& engine, Input& input);

    float screenWidth() const { return screen_.x; }
    float screenHeight() const { return screen_.y; }
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size) { screen_ = size; }

    // --- skins and pictures ------------------------------------------------------------------
    void addSkin(GuiSkin skin) { skins_[skin.name] = std::move(skin); }
    const GuiSkin* findSkin(const std::string& name) const;
    // Reads every *.json of a folder as a skin; a broken file is logged and skipped. Returns one
    // error per such file (none for a missing folder).
    std::vector<std::string> loadSkinFolder(const std::filesystem::path& folder);
    TextureLibrary& textures() { return textures_; }
    const TextureLibrary& textures() const { return textures_; }

    // --- immediate mode (inside GUI passes) --------------------------------------------------
    void setSkin(const TextureRef& skin) { skin_ = skin; }
    const TextureRef& skin() const { return skin_; }
    // True in the draw pass of a frame in which a press, not yet taken, landed inside `pixels`.
    bool button(Vec4 pixels, const std::string& caption);
    // The same, drawn by custom style `customStyle` of the current skin (its normal, hover or
    // pressed picture); an unknown style draws a plain button.
    bool button(Vec4 pixels, const std::string& caption, int customStyle);
    // Draws the picture stretched to fill `pixels`.
    void drawTexture(Vec4 pixels, const TextureRef& texture);
    void label(Vec4 pixels, const std::string& text);
    const std::vector<GuiDrawCommand>& drawCommands() const { return commands_; }
    // Adds a command after the components' draw pass (a busy spinner over everything).
    void addOverlayCommand(GuiDrawCommand command) { commands_.push_back(std::move(command)); }

    // A short notice along the bottom of the screen for `seconds` of real time.
    void showNotice(std::string text, double seconds = 3.0);
    const std::string& notice() const { return notice_; }

    // --- retained buttons --------------------------------------------------------------------
    // Called each time a press is taken by a retained button (the click the player hears).
    void setPressFeedback(std::function<void()> feedback) { pressFeedback_ = std::move(feedback); }
    // The topmost live button under a screen point (pixels), or null.
    Button* buttonAt(Scene& scene, Vec2 point) const;

    void frameBegin(Engine& engine) override;
    void guiPassBegin(Engine& engine, GuiPhase phase) override;
    void guiPassEnd(Engine& engine, GuiPhase phase) override;

private:
    struct Press {
        Vec2 position;
        bool taken = false;
    };
    // Takes the first untaken press inside `pixels`.
    bool takePress(Vec4 pixels);
    bool pointerOver(Vec4 pixels) const;

    Engine* engine_ = nullptr;
    Input* input_ = nullptr;
    Vec2 screen_;
    TextureRef skin_;
    GuiPhase phase_ = GuiPhase::Layout;
    std::vector<GuiDrawCommand> commands_;
    std::vector<Press> pressesThisFrame_;
    std::map<std::string, GuiSkin> skins_;
    TextureLibrary textures_;
    std::string notice_;
    double noticeUntil_ = 0.0;
    std::function<void()> pressFeedback_;
};

}  // namespace zf
