// A horde on the real level 1: the same seed and the same timeline give the same zombies in the
// same places, to the last bit, however the physics and the zombies' frame are made fast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/enemies/creeper.h"
#include "game/enemies/damage_message.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "game/flow/game_play.h"
#include "platform/core/messaging.h"
#include "platform/physics/terrain.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kLevelOne = 2;

// Every zombie's position and rotation, then the player's health, after `frames` frames of a
// horde placed by `seed`: some start in reach, most chase from up to 30 units out, one is shot
// dead on the way and the player steps aside halfway.
std::vector<float> runHorde(std::uint32_t seed, int frames) {
    GameHarness h;
    h.load(kLevelOne);
    zf::Scene& scene = h.scene();
    zf::SceneObject* player = scene.findAny("Player");
    zf::Terrain* terrain = zf::Terrain::active(scene);
    std::vector<zf::SceneObject*> originals;
    for (creeper* z : scene.findAllComponents<creeper>()) originals.push_back(&z->object());
    if (!player || !terrain || originals.empty()) {
        ADD_FAILURE() << "level 1 lacks its player, terrain or zombies";
        return {};
    }
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<zf::SceneObject*> horde;
    for (int i = 0; i < 40; ++i) {
        const float radius = 1.5f + 28.0f * next(), angle = 6.2831853f * next();
        zf::Vec3 p = player->position() + zf::Vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        p.y = terrain->sampleHeight(p);
        zf::SceneObject& z = scene.spawn(*originals.front(), p, zf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        z.get<PatrolBehavior>()->setEnabled(false);
        z.get<MarineTroopHitDownToRun>()->setEnabled(true);
        horde.push_back(&z);
    }
    for (zf::SceneObject* o : originals) scene.destroy(*o);
    for (int f = 0; f < frames; ++f) {
        if (f == frames / 2) player->setPosition(player->position() + zf::Vec3(3.0f, 0.0f, -2.0f));
        if (f == 30 || f == 31) zf::sendUpwards(*horde[7], kDamage, 60.0f);
        h.step();
    }
    std::vector<float> out;
    for (zf::SceneObject* z : horde) {
        const zf::Vec3 p = z->position();
        const zf::Quat q = z->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    out.push_back(GamePlay::playerHealth);
    return out;
}

TEST(HordeDeterminism, TheSameSeedAndTimelineGiveBitIdenticalZombies) {
    const std::vector<float> first = runHorde(2024, 240);
    const std::vector<float> second = runHorde(2024, 240);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run did something: the zombies walked and some reached the player.
    const std::vector<float> early = runHorde(2024, 5);
    ASSERT_EQ(early.size(), first.size());
    int walked = 0;
    for (std::size_t i = 0; i + 1 < first.size(); i += 7)
        if (std::hypot(first[i] - early[i], first[i + 2] - early[i + 2]) > 5.0f) ++walked;
    EXPECT_GT(walked, 20);
    EXPECT_LT(first.back(), early.back()) << "zombies in reach drain the player's health";
    // Another seed is another horde.
    const std::vector<float> other = runHorde(7, 240);
    EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace game
