/*
 * Keeps one due time on the game clock; when a frame reaches it, the code draws the next gap and
 * may play a sound. While the list or voice is empty or the tag differs, the due time stays as it
 * is, so a sound can come on the first frame that qualifies.
 */
#include "platform/kits/random_sounds.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/device/random_source.h"

namespace zf {

void RandomSounds::describe(ClassBuilder<RandomSounds>& b) {
    b.field("sounds", &RandomSounds::sounds)
        .field("voice", &RandomSounds::voice)
        .field("minGap", &RandomSounds::minGap)
        .field("maxGap", &RandomSounds::maxGap)
        .field("hearing", &RandomSounds::hearing)
        .field("whileTagged", &RandomSounds::whileTagged);
}

float RandomSounds::nextGap(float share) {
    RandomSource* random = engine().find<RandomSource>();
    // A negative `minGap` counts as 0, and a `maxGap` below it is raised to it, so the range is
    // never reversed.
    const float lo = std::max(0.0f, minGap), hi = std::max(lo, maxGap);
    return share * (random ? random->range(lo, hi) : lo);
}

void RandomSounds::beforeFirstFrame() {
    RandomSource* random = engine().find<RandomSource>();
    due_ = clock().time() + nextGap(random ? random->value() : 1.0f);
}

void RandomSounds::everyFrame() {
    if (clock().time() < due_ || sounds.empty() || !voice) return;
    if (!whileTagged.empty() && object().tag() != whileTagged) return;
    const AudioSystem* audio = engine().find<AudioSystem>();
    const Vec3 ear = audio ? audio->listenerPosition() : Vec3(0.0f);
    // Set before the distance test, so a listener out of range uses up the turn.
    due_ = clock().time() + nextGap(1.0f);
    if (glm::length(object().position() - ear) > hearing) return;
    std::size_t pick = 0;
    if (sounds.size() > 1) {
        RandomSource* random = engine().find<RandomSource>();
        const bool again = last_ < sounds.size();
        pick = random ? static_cast<std::size_t>(random->range(0, static_cast<int>(sounds.size()) - (again ? 1 : 0))) : 0;
        // Steps over the last pick: of 4 sounds with `last_` 1, draws 0, 1, 2 become 0, 2, 3.
        if (again && pick >= last_) ++pick;
    }
    last_ = pick;
    ++played_;
    voice->playOnce(sounds[pick]);
}

}  // namespace zf
