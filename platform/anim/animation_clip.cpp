/*
 * Samples keyframe tracks by blending the two keys around a time, and gives wrap modes their
 * names.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace zf {

Vec3 sampleKeys(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With keys at 0, 1 and 3 and time 2, hi is the key at 3, lo the key at 1 and u is 0.5. The
    // end checks above keep both inside the list.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float u = span > 0.0f ? (time - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, u);
}

PartPose AnimationClip::sample(std::size_t index, float time) const {
    const PartTrack& t = tracks[index];
    return {sampleKeys(t.rotation, time), sampleKeys(t.offset, time)};
}

const char* wrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once: return "once";
        case WrapMode::Loop: return "loop";
        case WrapMode::Clamp: return "clamp";
    }
    return "?";
}

}  // namespace zf
