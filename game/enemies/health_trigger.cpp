/*
 * Turns a touch into a health gain and the pickup's removal. Each entry runs straight through:
 * heal if the collider is the player's, then sound, marker and delayed destruction.
 */
#include "game/enemies/health_trigger.h"

#include "game/flow/game_play.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/gui/minimap_item.h"
#include "platform/kits/prompt_targets.h"
#include "platform/physics/collider.h"

namespace game {

void HealthTrigger::describe(zf::ClassBuilder<HealthTrigger>& b) {
    b.field("audio", &HealthTrigger::audio).field("destroye", &HealthTrigger::destroye);
}

void HealthTrigger::onCreated() { zf::PromptTargets::join(*this); }

void HealthTrigger::onDestroyed() { zf::PromptTargets::leave(*this); }

void HealthTrigger::onEnterTrigger(zf::Collider& other) {
    if (other.object().tag() == "Player") {
        zf::log::debug("Trigger");
        // At 85 the test 85 <= 90 holds and health becomes 95; at 95 it fails and health is set to
        // 100.
        if (GamePlay::playerHealth <= kMaxHealth - kHeal)
            GamePlay::playerHealth += kHeal;
        else
            GamePlay::playerHealth = kMaxHealth;
    }
    // From here on the tag no longer matters: a collider that is not the player's also uses the
    // pickup up.
    zf::AudioSystem::playClipAtPoint(scene(), audio, other.object().position(), 1.0f);
    if (zf::MinimapItem* marker = destroye.get()) marker->removeMarker(true);
    scene().destroy(object(), kVanishSeconds);
}

}  // namespace game
