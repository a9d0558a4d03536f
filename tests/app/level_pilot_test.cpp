// The bot in a real level, with its surroundings arranged: it climbs a ladder when what it needs
// lies up on the ladder's deck.
#include "app/bot/level_pilot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/autoplay_bot.h"
#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/door1.h"
#include "game/enemies/health_trigger.h"
#include "game/flow/game_play.h"
#include "game/player/playercontroller.h"
#include "platform/kits/ladder_volume.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

using zf::test::GameHarness;

constexpr int kLevelThree = 4;
constexpr int kLevelFour = 5;

// A level with the bot playing it, its zombies gone and its health low, so that it goes for a
// medkit; every medkit but `keep` (chosen from the level's) is taken away.
struct MedkitRun {
    GameHarness h;
    AutoplayBot bot{h.input(), {}};
    // Off the engine before it goes, however the test ends.
    std::unique_ptr<AutoplayBot, std::function<void(AutoplayBot*)>> seat{&bot, [this](AutoplayBot* b) { h.engine().removeObserver(*b); }};

    MedkitRun(int level, const std::function<zf::SceneObject*(zf::Scene&)>& keep) {
        h.engine().addObserver(bot);
        h.load(level);
        h.step(2);
        zf::Scene& s = h.scene();
        for (game::creeper* z : s.findAllComponents<game::creeper>()) s.destroy(z->object());
        for (game::creeper1* c : s.findAllComponents<game::creeper1>()) s.destroy(c->object());
        zf::SceneObject* kept = keep(s);
        for (game::HealthTrigger* m : s.findAllComponents<game::HealthTrigger>())
            if (&m->object() != kept) s.destroy(m->object());
        game::GamePlay::playerHealth = 30.0f;
    }
    const game::playercontroller& player() { return *h.scene().findComponent<game::playercontroller>(); }
    // Plays until it has healed (or a minute has gone); `watch` sees every frame.
    bool healed(const std::function<void()>& watch) {
        return h.runUntil(
            [&] {
                watch();
                return game::GamePlay::playerHealth > 30.0f;
            },
            60.0);
    }
};

TEST(LevelPilotTest, ClimbsTheLadderToAMedkitOnItsDeck) {
    MedkitRun run(kLevelThree, [](zf::Scene& s) {
        const auto ladders = s.findAllComponents<zf::LadderVolume>();
        const auto medkits = s.findAllComponents<game::HealthTrigger>();
        if (ladders.empty() || medkits.empty()) return static_cast<zf::SceneObject*>(nullptr);
        const zf::SceneObject& ladder = ladders.front()->object();
        medkits.front()->object().setPosition(ladder.position() + ladder.rotation() * zf::Vec3(0.0f, 4.6f, -1.8f));
        return &medkits.front()->object();
    });
    bool climbed = false;
    EXPECT_TRUE(run.healed([&] { climbed = climbed || run.player().climbing(); })) << run.bot.botReport().dump();
    EXPECT_TRUE(climbed);
}

// Headroom over the ground in a doorway: to the lintel or roof straight above.
float headroom(zf::Scene& s, const game::door1& door) {
    zf::Vec3 at = door.object().position();
    zf::PhysicsWorld& world = zf::PhysicsWorld::of(s);
    at.y = world.activeTerrain() ? world.activeTerrain()->sampleHeight(at) + 0.05f : at.y;
    zf::RayHit hit;
    return world.rayCast(at, {0.0f, 1.0f, 0.0f}, 10.0f, zf::kAllLayers, hit) ? hit.distance : 10.0f;
}

TEST(LevelPilotTest, OpensAHutsDoorToTheMedkitInside) {
    const game::door1* door = nullptr;
    MedkitRun run(kLevelFour, [&](zf::Scene& s) {
        // The hut a standing player can walk into, and its medkit.
        float most = 0.0f;
        for (const game::door1* d : s.findAllComponents<game::door1>())
            if (const float room = headroom(s, *d); room > most) most = room, door = d;
        zf::SceneObject* inside = nullptr;
        float nearest = 1e9f;
        for (game::HealthTrigger* m : s.findAllComponents<game::HealthTrigger>())
            if (const float at = door ? glm::length(m->object().position() - door->object().position()) : 1e9f; at < nearest)
                nearest = at, inside = &m->object();
        return inside;
    });
    ASSERT_TRUE(door);
    ASSERT_GT(headroom(run.h.scene(), *door), 2.1f) << "no hut of the level can be entered standing";
    ASSERT_TRUE(doorClosed(*door));
    bool opened = false;
    EXPECT_TRUE(run.healed([&] { opened = opened || !doorClosed(*door); })) << run.bot.botReport().dump();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace app
