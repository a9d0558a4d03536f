#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace zf {

// What happens when a clip reaches its end: Once stops it, Loop starts it over, Clamp holds the
// last pose (and the clip counts as playing until stopped).
enum class WrapMode { Once, Loop, Clamp };

// The pose of one part of a model: rotation in Euler degrees and an offset from its rest place.
struct PartPose {
    Vec3 rotation{0.0f};
    Vec3 offset{0.0f};
};

// A value at a time (seconds from the clip's start).
struct Keyframe {
    float time = 0.0f;
    Vec3 value{0.0f};
};

// The keyframes of one part; either list may be empty (that channel stays at rest).
struct PartTrack {
    std::string part;
    std::vector<Keyframe> rotation;  // sorted by time
    std::vector<Keyframe> offset;    // sorted by time
};

// A named animation: length, wrap mode, speed, layer, and keyframe tracks that pose a model by
// part name, linearly interpolated. A clip with no tracks still has its length.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1.0f;
    int layer = 0;
    std::vector<PartTrack> tracks;

    // The pose of track `index` at `time` seconds (clamped to the keyframes at either end).
    PartPose sample(std::size_t index, float time) const;
};

// The value of sorted keyframes at `time`: the first before the first key, the last after the
// last, linear in between; zero when there are no keys.
Vec3 sampleKeys(const std::vector<Keyframe>& keys, float time);

const char* wrapModeName(WrapMode mode);

}  // namespace zf
