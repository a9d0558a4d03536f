#pragma once
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/field_types.h"

namespace zf {

class Input;
class Button;

// What the immediate-mode passes asked to draw in the last draw pass.
struct GuiDrawCommand {
    enum class Kind { Texture, Label, Button } kind;
    Vec4 rect;  // pixels
    std::string text;
    TextureRef texture;
    std::string skin;
};

// The GUI service: screen size, the current skin and the immediate-mode calls components make
// in their GUI passes, and the presses of retained buttons.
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

    // --- immediate mode (inside GUI passes) --------------------------------------------------
    void setSkin(const TextureRef& skin) { skin_ = skin; }
    const TextureRef& skin() const { return skin_; }
    // True in the draw pass of a frame in which the pointer was pressed inside `pixels`.
    bool button(Vec4 pixels, const std::string& caption);
    void drawTexture(Vec4 pixels, const TextureRef& texture);
    void label(Vec4 pixels, const std::string& text);
    const std::vector<GuiDrawCommand>& drawCommands() const { return commands_; }

    // --- retained buttons --------------------------------------------------------------------
    // The topmost live button under a screen point (pixels), or null.
    Button* buttonAt(Scene& scene, Vec2 point) const;

    void frameBegin(Engine& engine) override;
    void guiPassBegin(Engine& engine, GuiPhase phase) override;

private:
    Engine* engine_ = nullptr;
    Input* input_ = nullptr;
    Vec2 screen_;
    TextureRef skin_;
    GuiPhase phase_ = GuiPhase::Layout;
    std::vector<GuiDrawCommand> commands_;
    std::vector<Vec2> pressesThisFrame_;
};

}  // namespace zf
