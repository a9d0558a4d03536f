#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zf {

// The game's own sounds, synthesised from recipes (nothing is recorded or downloaded): zombie
// groans and attack, hurt sounds, the player's death, footsteps, the shot, the explosion, the
// door's loop, start and stop, the click and the pickup.
class BuiltinSounds {
public:
    static constexpr int kSampleRate = 22050;

    // Every built-in sound's name, in recipe order.
    static std::vector<std::string> names();
    // Synthesises one sound afresh; null for a name that has no recipe.
    static AudioClipPtr make(std::string_view name, int sampleRate = kSampleRate);
    // All of them, shared for the rest of the process. Each is synthesised when its samples are
    // first asked for (playing it, or AudioClip::prepare ahead of play), with the same samples
    // as make() gives.
    static const std::vector<AudioClipPtr>& all();
};

}  // namespace zf
