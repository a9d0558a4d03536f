/*
 * Copies the player's life and kill count into the HUD's widgets each frame. The first frame fixes
 * which player is followed and what counts as full life, then runs the ordinary update so the
 * widgets start out right. Unset widgets are skipped.
 */
#include "game/arena/arena_hud.h"

#include <algorithm>
#include <string>

#include "game/arena/player_ctrl.h"
#include "platform/core/scene.h"
#include "platform/gui/image.h"
#include "platform/gui/text_label.h"

namespace game {

void ArenaHud::describe(zf::ClassBuilder<ArenaHud>& b) {
    b.field("player", &ArenaHud::player)
        .field("lifeText", &ArenaHud::lifeText)
        .field("lifeBar", &ArenaHud::lifeBar)
        .field("killText", &ArenaHud::killText)
        .field("outOfLife", &ArenaHud::outOfLife);
}

void ArenaHud::beforeFirstFrame() {
    if (!player) player = scene().findComponent<PlayerCtrl>();
    // Read once: a player starting at 80 and now at 60 shows a bar of 0.75.
    if (const PlayerCtrl* p = player.get()) fullLife_ = p->life;
    everyFrame();
}

void ArenaHud::everyFrame() {
    const PlayerCtrl* p = player.get();
    if (!p) return;
    if (zf::TextLabel* label = lifeText.get()) label->setText("Life " + std::to_string(std::max(p->life, 0)));
    if (zf::TextLabel* label = killText.get()) label->setText("Killed " + std::to_string(p->kills()));
    if (zf::Image* bar = lifeBar.get()) {
        // Life below zero or above the start is clamped, and a zero start gives an empty bar
        // instead of a division by zero.
        const float share = fullLife_ > 0 ? std::clamp(static_cast<float>(p->life) / static_cast<float>(fullLife_), 0.0f, 1.0f) : 0.0f;
        zf::Vec3 scale = bar->object().localScale();
        scale.x = share;
        bar->object().setLocalScale(scale);
    }
    // Switched only when the state differs.
    if (zf::SceneObject* panel = outOfLife.get(); panel && panel->activeSelf() != (p->life <= 0))
        panel->setActive(p->life <= 0);
}

}  // namespace game
