/*
 * Routes pointer presses to buttons and collects the frame's draw commands. frameBegin() offers
 * each press to the retained buttons first and keeps the outcome in pressesThisFrame_; in the draw
 * pass, button() claims what is left through takePress(). guiPassBegin() records the phase and
 * empties commands_ for a draw pass, the drawing calls then fill it in order, and guiPassEnd()
 * adds the notice after them.
 */
#include "platform/gui/gui.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"

namespace zf {
namespace {

// r holds x, y, width and height. All four edges count as inside, so rectangles that touch share
// their border.
bool inside(Vec2 p, Vec4 r) { return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w; }

// A notice is a strip low in the middle, in fractions of the screen: above the bottom banner
// and the settings opener, between the carousel's arrows, below the pause dialog and the level
// screens' buttons (it is drawn before the banners and the settings panel, so it must not share
// their place).
constexpr Vec4 kNoticeRect{0.15f, 0.80f, 0.7f, 0.07f};

}  // namespace

void Gui::install(Engine& engine, Input& input) {
    engine_ = &engine;
    input_ = &input;
    engine.provide<Gui>(*this);
    engine.addObserver(*this);
}

const GuiSkin* Gui::findSkin(const std::string& name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

std::vector<std::string> Gui::loadSkinFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // addSkin() replaces a skin of the same name, and a folder is listed in no fixed order;
    // sorting makes the last path win every time.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        try {
            addSkin(GuiSkin::readFile(f));
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
            log::error(errors.back());
        }
    }
    return errors;
}

// For buttons found with canvas orders 0, 2, 2, 1, the third wins: an equal order replaces the
// best so far, a lower one does not.
Button* Gui::buttonAt(Scene& scene, Vec2 point) const {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : scene.findAllComponents<Button>()) {
        if (!b->isLive() || onHiddenCanvas(b->object())) continue;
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
    // Presses last one frame: those nobody took are dropped here, before the new ones are read.
    pressesThisFrame_.clear();
    if (!input_) return;
    for (const PointerPress& p : input_->pointerPresses()) {
        Press press{p.position};
        if (Scene* s = engine.scene())
            if (Button* b = buttonAt(*s, p.position)) {
                b->press();
                // Set whatever press() returned, so a button with a broken binding still keeps the
                // press from immediate-mode buttons beneath it.
                press.taken = true;
                if (pressFeedback_) pressFeedback_();
            }
        pressesThisFrame_.push_back(press);
    }
}

void Gui::guiPassBegin(Engine&, GuiPhase phase) {
    phase_ = phase;
    // Cleared for the draw pass only, so a layout pass leaves the previous commands readable.
    if (phase == GuiPhase::Draw) commands_.clear();
}

void Gui::guiPassEnd(Engine& engine, GuiPhase phase) {
    if (phase != GuiPhase::Draw || notice_.empty()) return;
    // A notice set at 10 s for 3 s is drawn while the clock reads less than 13 s, then erased.
    if (engine.clock().realTime() >= noticeUntil_) {
        notice_.clear();
        return;
    }
    commands_.push_back({GuiDrawCommand::Kind::Notice, ScreenRect{kNoticeRect}.pixels(screen_), notice_, {}, skin_.name});
}

void Gui::showNotice(std::string text, double seconds) {
    // Replaces a notice that is still showing, and its remaining time with it.
    notice_ = std::move(text);
    noticeUntil_ = (engine_ ? engine_->clock().realTime() : 0.0) + seconds;
}

bool Gui::takePress(Vec4 pixels) {
    for (Press& p : pressesThisFrame_) {
        // Skipping taken presses means overlapping buttons cannot both react to one press; the
        // button called first gets it.
        if (p.taken || !inside(p.position, pixels)) continue;
        p.taken = true;
        return true;
    }
    return false;
}

bool Gui::pointerOver(Vec4 pixels) const {
    if (!input_) return false;
    auto at = input_->pointerPosition();
    return at && inside(*at, pixels);
}

bool Gui::button(Vec4 pixels, const std::string& caption) { return button(pixels, caption, -1); }

bool Gui::button(Vec4 pixels, const std::string& caption, int customStyle) {
    // Leaving before takePress() keeps a layout pass from using up a press that the draw pass
    // should see.
    if (phase_ != GuiPhase::Draw) return false;
    const bool pressed = takePress(pixels);
    GuiDrawCommand cmd{GuiDrawCommand::Kind::Button, pixels, caption, {}, skin_.name, customStyle};
    const GuiSkin* skin = customStyle >= 0 ? findSkin(skin_.name) : nullptr;
    if (const GuiStyle* style = skin ? skin->customStyle(customStyle) : nullptr) {
        const bool over = pointerOver(pixels);
        // A press taken just now is enough for the pressed picture, even if the pointer is no
        // longer over the button.
        const bool down = pressed || (over && input_ && input_->held("Mouse0"));
        const TextureRef& state = down ? style->pressed : over ? style->hover : style->normal;
        // A style that names no picture for this state falls back to its normal one.
        cmd.texture = state.name.empty() ? style->normal : state;
    }
    commands_.push_back(std::move(cmd));
    return pressed;
}

void Gui::drawTexture(Vec4 pixels, const TextureRef& texture) {
    if (phase_ == GuiPhase::Draw) commands_.push_back({GuiDrawCommand::Kind::Texture, pixels, {}, texture, skin_.name});
}

void Gui::label(Vec4 pixels, const std::string& text) {
    if (phase_ == GuiPhase::Draw) commands_.push_back({GuiDrawCommand::Kind::Label, pixels, text, {}, skin_.name});
}

}  // namespace zf
