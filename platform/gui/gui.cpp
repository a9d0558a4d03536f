#include "platform/gui/gui.h"

#include "platform/gui/button.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"

namespace zf {

void Gui::install(Engine& engine, Input& input) {
    engine_ = &engine;
    input_ = &input;
    engine.provide<Gui>(*this);
    engine.addObserver(*this);
}

Button* Gui::buttonAt(Scene& scene, Vec2 point) const {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : scene.findAllComponents<Button>()) {
        if (!b->isLive()) continue;
        if (!ScreenRect{b->rect}.contains(point, screen_)) continue;
        int order = canvasOrderOf(b->object());
        // Later elements of the same canvas lie on top, as they are drawn later.
        if (!best || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

void Gui::frameBegin(Engine& engine) {
    pressesThisFrame_.clear();
    if (!input_) return;
    for (const PointerPress& p : input_->pointerPresses()) {
        pressesThisFrame_.push_back(p.position);
        if (Scene* s = engine.scene())
            if (Button* b = buttonAt(*s, p.position)) b->press();
    }
}

void Gui::guiPassBegin(Engine&, GuiPhase phase) {
    phase_ = phase;
    if (phase == GuiPhase::Draw) commands_.clear();
}

bool Gui::button(Vec4 pixels, const std::string& caption) {
    if (phase_ != GuiPhase::Draw) return false;
    commands_.push_back({GuiDrawCommand::Kind::Button, pixels, caption, {}, skin_.name});
    for (Vec2 p : pressesThisFrame_)
        if (p.x >= pixels.x && p.x <= pixels.x + pixels.z && p.y >= pixels.y && p.y <= pixels.y + pixels.w) return true;
    return false;
}

void Gui::drawTexture(Vec4 pixels, const TextureRef& texture) {
    if (phase_ == GuiPhase::Draw) commands_.push_back({GuiDrawCommand::Kind::Texture, pixels, {}, texture, skin_.name});
}

void Gui::label(Vec4 pixels, const std::string& text) {
    if (phase_ == GuiPhase::Draw) commands_.push_back({GuiDrawCommand::Kind::Label, pixels, text, {}, skin_.name});
}

}  // namespace zf
