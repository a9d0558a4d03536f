#pragma once
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

class AudioSource;

// A character's footsteps: one step sound for every `stride` metres walked on the ground, and
// one rung sound for every `rungStride` metres climbed on a ladder (its LadderClimber says when
// it is on one and the mover is off the ground), taking the sounds of each list in turn. It
// reads the object's capsule mover and plays on `voice`.
class Footsteps : public ComponentOf<Footsteps> {
public:
    static constexpr const char* kClassName = "Footsteps";
    static void describe(ClassBuilder<Footsteps>& b);

    std::vector<AudioClipPtr> steps;
    std::vector<AudioClipPtr> rungs;
    Ref<AudioSource> voice;
    float stride = 2.0f;
    float rungStride = 0.7f;
    // Slower than this (metres a second) is standing still.
    float minSpeed = 0.5f;

    void everyFrame() override;

    // Steps taken so far (sounds started).
    int taken() const { return taken_; }

private:
    float walked_ = 0.0f;
    bool wasClimbing_ = false;
    std::size_t next_ = 0;
    int taken_ = 0;
};

}  // namespace zf
