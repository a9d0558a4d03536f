/*
 * Simulates one object's particles in world space, so those already thrown do not follow the
 * object when it moves. onCreated has to run first, because it brings the values into range and
 * seeds the random state; beforeFirstFrame then throws the burst, and everyFrame moves, expires
 * and adds particles. Both ways of emitting go through emit, which enforces kMaxParticles. sizeOf
 * and colorOf derive a particle's look from its age without changing anything.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace zf {

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& b) {
    b.field("burst", &ParticleEmitter::burst)
        .field("rate", &ParticleEmitter::rate)
        .field("duration", &ParticleEmitter::duration)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
        .field("speed", &ParticleEmitter::speed)
        .field("speedSpread", &ParticleEmitter::speedSpread)
        .field("spread", &ParticleEmitter::spread)
        .field("direction", &ParticleEmitter::direction)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("sizeStart", &ParticleEmitter::sizeStart)
        .field("sizeEnd", &ParticleEmitter::sizeEnd)
        .field("colorStart", &ParticleEmitter::colorStart)
        .field("colorEnd", &ParticleEmitter::colorEnd)
        .field("additive", &ParticleEmitter::additive)
        .field("look", &ParticleEmitter::look)
        .field("destroyWhenDone", &ParticleEmitter::destroyWhenDone)
        .field("seed", &ParticleEmitter::seed);
}

void ParticleEmitter::onCreated() {
    const std::string where = "ParticleEmitter on " + object().name() + ": ";
    if (burst < 0 || rate < 0.0f || !(lifetime > 0.0f) || duration < 0.0f)
        log::error(where + "burst, rate and duration must not be negative and lifetime must be positive; clamping");
    if (look != "soft" && look != "chip") log::error(where + "look \"" + look + "\" is not soft or chip; drawing soft");
    burst = std::clamp(burst, 0, kMaxParticles);
    rate = std::max(rate, 0.0f);
    lifetime = std::max(lifetime, 0.01f);
    duration = std::max(duration, 0.0f);
    // Staying below 1 keeps the shortest life above zero, since sizeOf and colorOf divide by it.
    lifetimeSpread = std::clamp(lifetimeSpread, 0.0f, 0.99f);
    speedSpread = std::clamp(speedSpread, 0.0f, 1.0f);
    // The added 1 keeps seed 0 from starting at state 0, which xorshift can never leave.
    state_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
}

float ParticleEmitter::random01() {
    // xorshift: the same seed gives the same spray on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float exactly, and the result can reach both 0 and 1.
    return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleEmitter::emit(int count) {
    const Vec3 origin = object().position();
    // A direction too short to normalize falls back to up.
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
    const Vec3 up = object().rotation() * axis;
    // Any two axes across `up`, for the cone.
    const Vec3 side = glm::normalize(std::abs(up.y) < 0.9f ? glm::cross(up, kUp) : glm::cross(up, kRight));
    const Vec3 other = glm::cross(up, side);
    const float cone = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    // At the cap the remaining particles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < kMaxParticles; ++i) {
        // The square root spreads directions over the cone's area instead of crowding them at the
        // axis: a draw of 0.25 in a 30-degree cone tilts by 15 degrees, not 7.5. The order of the
        // random draws is part of what a seed reproduces, so reordering them changes existing
        // sprays.
        const float tilt = cone * std::sqrt(random01());
        const float around = random01() * 6.2831853f;
        const Vec3 dir = up * std::cos(tilt) + (side * std::cos(around) + other * std::sin(around)) * std::sin(tilt);
        Particle p;
        p.position = origin;
        p.velocity = dir * speed * (1.0f - speedSpread * random01());
        p.lifetime = lifetime * (1.0f - lifetimeSpread * random01());
        p.spin = random01() * 2.0f - 1.0f;
        particles_.push_back(p);
    }
}

void ParticleEmitter::beforeFirstFrame() { emit(burst); }

void ParticleEmitter::everyFrame() {
    const float dt = clock().frameTime();
    time_ += dt;
    const float fall = gravity * dt;
    // Clamped so that strong drag in a long frame stops a particle instead of reversing it: drag 4
    // over 0.5 s would give -1.
    const float slow = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.velocity *= slow;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees room under the cap.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (rate > 0.0f && (duration <= 0.0f || time_ <= duration)) {
        // The fraction carries over: 25 per second at 0.016 s owes 0.4 a frame, so the third frame
        // reaches 1.2, emits one and keeps 0.2.
        owed_ += rate * dt;
        const int now = static_cast<int>(owed_);
        owed_ -= static_cast<float>(now);
        emit(now);
    }
    // Decided by time alone, so a run ends the same whatever the random spray did.
    if (destroyWhenDone && !object().isDestroyed() && done()) scene().destroy(object());
}

bool ParticleEmitter::done() const {
    const bool emitting = rate > 0.0f && duration <= 0.0f;
    // The spread only shortens lives, so `lifetime` is the longest possible: with a duration of 2
    // and a lifetime of 1.5 this turns true at 3.5 s. An endless stream is never done.
    return !emitting && time_ >= std::max(duration, 0.0f) + lifetime;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Spin is fixed at birth, so the variation of up to a quarter either way stays steady: halfway
    // from 0.2 to 0.4 with spin 1, the size is 0.375.
    return glm::mix(sizeStart, sizeEnd, t) * (1.0f + 0.25f * p.spin);
}

Vec4 ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return glm::mix(colorStart, colorEnd, t);
}

}  // namespace zf
