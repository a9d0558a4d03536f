#pragma once
#include "platform/core/field_types.h"
#include "platform/core/math.h"

namespace zf {
class AudioSource;
class Scene;
}  // namespace zf

namespace game {

// Plays `clip` once at a world point through a new "One shot audio" object (minimum distance
// 20) and, at the same moment, once more on `own` at volume scale 2. A null clip plays nothing;
// a null `own` skips the second start.
void playOneShot(zf::Scene& scene, zf::AudioSource* own, const zf::AudioClipPtr& clip, zf::Vec3 position, float volume);

}  // namespace game
