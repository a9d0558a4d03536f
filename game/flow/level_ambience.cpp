/*
 * Chooses the scene's loop once at the start, then moves the object to the listener each frame.
 */
#include "game/flow/level_ambience.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace game {

void LevelAmbience::describe(zf::ClassBuilder<LevelAmbience>& b) {
    b.field("clips", &LevelAmbience::clips)
        .field("voice", &LevelAmbience::voice)
        .field("firstLevelIndex", &LevelAmbience::firstLevelIndex);
}

zf::AudioClipPtr LevelAmbience::clipFor(int buildIndex) const {
    // Must precede the clamp, whose upper bound would be -1 for an empty list.
    if (clips.empty()) return nullptr;
    // With firstLevelIndex 2 and five clips, scene 3 takes clip 1, scene 9 clip 4 and scene 0 clip
    // 0.
    const int i = std::clamp(buildIndex - firstLevelIndex, 0, static_cast<int>(clips.size()) - 1);
    return clips[static_cast<std::size_t>(i)];
}

void LevelAmbience::beforeFirstFrame() {
    zf::AudioSource* v = voice.get();
    if (!v) return;
    v->loop = true;
    v->setClip(clipFor(engine().sceneIndex()));
    v->play();
}

void LevelAmbience::everyFrame() {
    if (const auto* audio = engine().find<zf::AudioSystem>()) object().setPosition(audio->listenerPosition());
}

}  // namespace game
