#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

// One live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float spin = 0.0f;  // size jitter of this particle, -1..1
};

// Throws particles from its object: a burst when it starts and/or a steady stream for
// `duration` seconds (0: for as long as it lives), each living `lifetime` seconds (up to
// `lifetimeSpread` of it less), leaving along `direction` (in the object's axes: up by default;
// forward for effects spawned facing out of a surface or a muzzle) within a cone of `spread`
// degrees at `speed` (up to `speedSpread` of it less), falling with `gravity` (metres per
// second squared), slowed by `drag` (per second), its size and colour moving from the start
// to the end values over its life. Drawn as camera-facing soft dots ("soft"), or hard-edged
// chips ("chip", for fragments), blended additively (fire, flashes) or by alpha (smoke, blood).
// With `destroyWhenDone` the object goes once nothing is left to emit or show.
class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    static constexpr const char* kClassName = "ParticleEmitter";
    static void describe(ClassBuilder<ParticleEmitter>& b);
    static constexpr int kMaxParticles = 512;

    int burst = 0;
    float rate = 0.0f;
    float duration = 0.0f;
    float lifetime = 1.0f;
    float lifetimeSpread = 0.3f;
    float speed = 1.0f;
    float speedSpread = 0.5f;
    float spread = 30.0f;
    Vec3 direction{0.0f, 1.0f, 0.0f};  // the cone's axis in the object's own axes
    float gravity = 0.0f;
    float drag = 0.0f;
    float sizeStart = 0.2f;
    float sizeEnd = 0.4f;
    Vec4 colorStart{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    bool additive = false;
    std::string look = "soft";
    bool destroyWhenDone = false;
    int seed = 1;

    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Vec4 colorOf(const Particle& p) const;
    bool chips() const { return look == "chip"; }
    // Nothing more will be emitted and every particle has gone.
    bool done() const;

    // Out-of-range values are logged once, naming the object, and used clamped.
    void onCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float owed_ = 0.0f;  // fractional particles the stream owes
    std::uint32_t state_ = 1;
};

}  // namespace zf
