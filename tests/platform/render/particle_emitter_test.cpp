/*
 * Steps a world in frames of 0.02 s and checks the life of emitted particles: a burst that takes
 * its object along when it ends, a stream limited in time, and size and colour over a particle's
 * age. Random spreads are set to zero where the motion has to be predictable.
 */
#include "platform/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

constexpr float kFrame = 0.02f;

TEST(ParticleEmitterTest, ABurstFliesFallsAndGoesWithItsObject) {
    test::TestWorld world;
    SceneObject& o = world.object("puff");
    o.setPosition({0.0f, 10.0f, 0.0f});
    auto& e = o.add<ParticleEmitter>();
    e.burst = 20;
    e.lifetime = 0.5f;
    // Without a spread the whole burst dies at the same age, half a second.
    e.lifetimeSpread = 0.0f;
    e.speed = 4.0f;
    e.speedSpread = 0.0f;
    e.spread = 0.0f;  // straight up
    e.gravity = 10.0f;
    e.destroyWhenDone = true;
    world.step(1, kFrame);
    ASSERT_EQ(e.particles().size(), 20u);
    // Gravity has taken about 10 * 0.2 = 2 from the speed of 4 by now, so the particles are slower
    // but still rising.
    world.run(0.2, kFrame);
    for (const Particle& p : e.particles()) {
        EXPECT_GT(p.position.y, 10.0f) << "thrown upward";
        EXPECT_LT(p.velocity.y, 4.0f) << "slowed by gravity";
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    }
    // The emitter goes with its object once its last particle has gone: read it only while it lives.
    Ref<ParticleEmitter> emitter(&e);
    // About 0.57 s have passed by the end of this run, beyond the lifetime of 0.5 s.
    world.run(0.35, kFrame);
    if (emitter) {
        EXPECT_TRUE(emitter->particles().empty()) << "every particle lives half a second";
    }
    // Leaves two more frames for the removal of the object, which need not fall in the frame where
    // the last particle dies.
    world.step(2, kFrame);
    EXPECT_FALSE(emitter) << "done: the emitter went with its object";
    EXPECT_EQ(world.scene().find("puff"), nullptr) << "done: the object went";
}

TEST(ParticleEmitterTest, AStreamEmitsAtItsRateForItsDuration) {
    test::TestWorld world;
    auto& e = world.object("fire").add<ParticleEmitter>();
    e.rate = 50.0f;
    e.duration = 1.0f;
    // Longer than the first two runs together, so no particle dies while they are counted: 50 a
    // second for one second stays at 50.
    e.lifetime = 3.0f;
    world.run(1.0, kFrame);
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 50.0, 2.0);
    world.run(1.0, kFrame);
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 50.0, 2.0) << "nothing more after the duration";
    // The stream has ended, but its particles are still alive, and done() waits for both.
    EXPECT_FALSE(e.done());
    // The last particles start at about 1 s and die at about 4 s; this run ends at 4.1 s.
    world.run(2.1, kFrame);
    EXPECT_TRUE(e.done());
    EXPECT_NE(world.scene().find("fire"), nullptr) << "kept without destroyWhenDone";
}

TEST(ParticleEmitterTest, SizeAndColourMoveOverLifeAndTheSameSeedSpraysTheSame) {
    test::TestWorld world;
    auto make = [&](const char* name) -> ParticleEmitter& {
        auto& e = world.object(name).add<ParticleEmitter>();
        e.burst = 8;
        e.spread = 90.0f;
        e.sizeStart = 1.0f;
        e.sizeEnd = 3.0f;
        e.colorStart = Vec4(1.0f);
        e.colorEnd = Vec4(0.0f);
        // Both emitters get this seed, so their random directions must match particle for
        // particle.
        e.seed = 42;
        return e;
    };
    ParticleEmitter& a = make("a");
    ParticleEmitter& b = make("b");
    world.run(0.1, kFrame);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    Particle p;
    p.lifetime = 2.0f;
    // Half of its lifetime: the size is midway between 1 and 3, give or take a quarter of 2, and
    // the colour is midway between 1 and 0 without jitter.
    p.age = 1.0f;
    EXPECT_NEAR(a.sizeOf(p), 2.0f, 0.5f + 1e-4f);  // jittered by a quarter
    EXPECT_EQ(a.colorOf(p), Vec4(0.5f));
}

}  // namespace
}  // namespace zf
