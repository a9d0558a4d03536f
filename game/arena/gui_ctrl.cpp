/*
 * Locks the cursor before the first frame, lets it go on Escape, and in each gui pass offers the
 * restart button and draws the crosshair. The input and gui systems are looked up at each use, and
 * a missing one just skips its part.
 */
#include "game/arena/gui_ctrl.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace game {
namespace {

constexpr zf::Vec4 kRestartButton{0.0f, 0.0f, 100.0f, 30.0f};
constexpr int kRestartScene = 0;

}  // namespace

void GUICtrl::describe(zf::ClassBuilder<GUICtrl>& b) {
    b.field("sightTexture", &GUICtrl::sightTexture)
        .field("sightSize", &GUICtrl::sightSize)
        .field("sightTextureWidth", &GUICtrl::sightTextureWidth)
        .field("sightTextureHeight", &GUICtrl::sightTextureHeight)
        .operation("Restart", &GUICtrl::Restart);
}

zf::Vec4 GUICtrl::sightRect(float screenWidth, float screenHeight, float textureWidth, float textureHeight,
                            float size) {
    // A screen 1367 pixels wide gives 683, so a 64 pixel texture at size 1 starts at 683 - 32 =
    // 651, on a whole pixel.
    const float halfW = std::trunc(screenWidth / 2.0f);
    const float halfH = std::trunc(screenHeight / 2.0f);
    return {halfW - size * textureWidth * 0.5f, halfH - size * textureHeight * 0.5f, size * textureWidth,
            size * textureHeight};
}

void GUICtrl::beforeFirstFrame() {
    if (auto* input = engine().find<zf::Input>()) input->setCursorLocked(true);
}

void GUICtrl::everyFrame() {
    if (auto* input = engine().find<zf::Input>(); input && input->pressed("Escape")) input->setCursorLocked(false);
}

void GUICtrl::Restart() { engine().requestLoad(kRestartScene); }

void GUICtrl::onGuiPass() {
    auto* gui = engine().find<zf::Gui>();
    if (!gui) return;
    // The crosshair is still drawn in the pass that takes the press.
    if (gui->button(kRestartButton, "Restart")) Restart();
    gui->drawTexture(sightRect(gui->screenWidth(), gui->screenHeight(), static_cast<float>(sightTextureWidth),
                               static_cast<float>(sightTextureHeight), sightSize),
                     sightTexture);
}

}  // namespace game
