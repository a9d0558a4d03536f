/*
 * Turns drops in the shared player health into a hurt signal and a sound. Each frame compares the
 * health with the value kept in last_, asks biter for the likely source and passes both to the
 * indicator before choosing a sound.
 */
#include "game/flow/health_loss_feedback.h"

#include <optional>

#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/kits/hurt_indicator.h"

namespace game {

void HealthLossFeedback::describe(zf::ClassBuilder<HealthLossFeedback>& b) {
    b.field("indicator", &HealthLossFeedback::indicator)
        .field("voice", &HealthLossFeedback::voice)
        .field("hurtSounds", &HealthLossFeedback::hurtSounds)
        .field("body", &HealthLossFeedback::body);
}

// Starting from the current health lets a loss before the first everyFrame count.
void HealthLossFeedback::beforeFirstFrame() { last_ = GamePlay::playerHealth; }

const zf::SceneObject* HealthLossFeedback::biter(zf::Vec3 at) const {
    const zf::SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const MarineTroopHitDownToRun* ai : scene().findAllComponents<MarineTroopHitDownToRun>()) {
        if (!ai->isLive()) continue;
        const float d = glm::length(ai->object().position() - at);
        // With an attackDist of 2, an enemy 3 units away still qualifies; at equal distances the
        // first found stays.
        if (d > ai->attackDist + 1.0f || (best && d >= bestDistance)) continue;
        best = &ai->object();
        bestDistance = d;
    }
    return best;
}

void HealthLossFeedback::everyFrame() {
    const float now = GamePlay::playerHealth;
    const float lost = last_ - now;
    // Stored before any return, so a rise sets the new base: 60 to 100 is silent, then 100 to 95
    // loses 5.
    last_ = now;
    if (!(lost > 0.0f) || now <= 0.0f) return;
    const zf::Vec3 at = (body ? *body : object()).position();
    std::optional<zf::Vec3> from;
    if (const zf::SceneObject* b = biter(at)) from = b->position();
    if (indicator) indicator->hurt(lost, from);
    zf::AudioSource* v = voice.get();
    if (!v || hurtSounds.empty() || v->isPlaying()) return;
    std::size_t pick = 0;
    if (hurtSounds.size() > 1) {
        // Any one the first time, then one of the others than the last one played.
        const bool again = lastSound_ < hurtSounds.size();
        const int choices = static_cast<int>(hurtSounds.size()) - (again ? 1 : 0);
        auto* random = engine().find<zf::RandomSource>();
        pick = random ? static_cast<std::size_t>(random->range(0, choices)) : 0;
        // Skips over the last sound: with four sounds and 1 played last, draws 0, 1, 2 become 0,
        // 2, 3.
        if (again && pick >= lastSound_) ++pick;
    }
    lastSound_ = pick;
    v->playOnce(hurtSounds[pick]);
}

}  // namespace game
