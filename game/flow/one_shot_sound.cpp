/*
 * Starts one clip twice, from a point in the scene and from the caller's own source, so both sound
 * together.
 */
#include "game/flow/one_shot_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace game {

void playOneShot(zf::Scene& scene, zf::AudioSource* own, const zf::AudioClipPtr& clip, zf::Vec3 position, float volume) {
    if (!clip) return;
    zf::AudioSystem::playClipAtPoint(scene, clip, position, volume, 20.0f);
    if (own) own->playOnce(clip, 2.0f);
}

}  // namespace game
