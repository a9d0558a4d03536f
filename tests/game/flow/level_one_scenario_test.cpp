// The two roads through the real level 1 scene file: a kill that clears it, and a defeat.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/damage_message.h"
#include "game/flow/game_play.h"
#include "platform/core/messaging.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kLevelOne = 2;
constexpr int kLevelTwo = 3;

bool shown(GameHarness& h, const char* name) {
    zf::SceneObject* o = h.scene().findAny(name);
    return o && o->activeInScene();
}

TEST(LevelOneRoads, KillsUpToTheTargetClearTheLevelAndLeadToLevelTwo) {
    GameHarness h(GameHarness::Options{.storeOnDisk = true});
    h.load(kLevelOne);
    h.step();
    const GamePlay* level = h.scene().findComponent<GamePlay>();
    ASSERT_NE(level, nullptr);
    const int target = level->total;
    ASSERT_GT(target, 0);

    // Every body the level holds, zombies first; together they can reach the target.
    std::vector<zf::SceneObject*> bodies;
    for (creeper* z : h.scene().findAllComponents<creeper>()) bodies.push_back(&z->object());
    for (creeper1* c : h.scene().findAllComponents<creeper1>()) bodies.push_back(&c->object());
    ASSERT_GE(static_cast<int>(bodies.size()), target);

    for (zf::SceneObject* body : bodies) {
        if (h.prefs().getInt("creeper") >= target) break;
        EXPECT_FALSE(shown(h, "ClearCanvas"));
        // Two hits, as weapons land them, up the parent chain of what they hit.
        const creeper* z = body->get<creeper>();
        const float half = 0.5f * (z ? z->hitpoints : body->get<creeper1>()->hitpoints) + 1.0f;
        zf::sendUpwards(*body, kDamage, half);
        h.step();
        zf::sendUpwards(*body, kDamage, half);
        h.step();
    }
    EXPECT_EQ(h.prefs().getInt("creeper"), target);
    EXPECT_TRUE(shown(h, "ClearCanvas")) << "cleared on the GUI pass of the killing frame";
    h.step();  // the HUD shows the count at the controller's next frame step
    EXPECT_EQ(h.scene().findAny("KillCounter")->get<zf::TextLabel>()->text, "Killed " + std::to_string(target) + "/" + std::to_string(target));
    EXPECT_TRUE(shown(h, "ClearCanvas"));
    EXPECT_FALSE(shown(h, "TouchControls"));
    EXPECT_FALSE(shown(h, "RadarCanvas"));
    {
        zf::PreferencesStore reopened(h.prefs().file());
        EXPECT_EQ(reopened.getString("level1cleared"), "true");
    }

    h.tapButton("NextLevelButton");
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), kLevelTwo);
    EXPECT_EQ(h.scene().name(), "level2");
}

TEST(LevelOneRoads, StandingStillByAZombieEndsInGameOverAndOneDeathSound) {
    GameHarness h;
    h.load(kLevelOne);
    zf::SceneObject* player = h.scene().findAny("Player");
    zf::SceneObject* zombie = h.scene().findAny("Zombie1");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(zombie, nullptr);
    player->setPosition(zombie->position() + zf::Vec3(1.5f, 0.0f, 0.0f));

    ASSERT_TRUE(h.runUntil([&] { return shown(h, "GameOverCanvas"); }, 60.0));
    EXPECT_LE(GamePlay::playerHealth, 0.0f);
    EXPECT_FALSE(shown(h, "TouchControls"));
    h.run(3.0);

    std::vector<zf::PlayedSound> deaths;
    for (const zf::PlayedSound& s : h.sounds().played())
        if (s.clip == "player_death") deaths.push_back(s);
    // One event: the one-shot object and the controller's own source, at one instant.
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_DOUBLE_EQ(deaths[0].time, deaths[1].time);
    EXPECT_GT(h.sounds().count("zombie_attack"), 0);
}

TEST(LevelOneRoads, AClearedLevelStaysWonThoughAZombieGoesOnBiting) {
    GameHarness h;
    h.load(kLevelOne);
    zf::SceneObject* player = h.scene().findAny("Player");
    zf::SceneObject* zombie = h.scene().findAny("Zombie1");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(zombie, nullptr);
    player->setPosition(zombie->position() + zf::Vec3(1.5f, 0.0f, 0.0f));
    ASSERT_TRUE(h.runUntil([&] { return GamePlay::playerHealth < 90.0f; }, 20.0)) << "the zombie bites";

    // The last kill lands while the zombie is at the player's throat.
    h.prefs().setInt("creeper", h.scene().findComponent<GamePlay>()->total);
    h.step();
    ASSERT_TRUE(shown(h, "ClearCanvas"));
    const float health = GamePlay::playerHealth;
    h.run(60.0);
    EXPECT_TRUE(shown(h, "ClearCanvas"));
    EXPECT_FALSE(shown(h, "GameOverCanvas")) << "won and lost at once";
    EXPECT_EQ(GamePlay::playerHealth, health) << "a cleared level drains no health";
    EXPECT_EQ(h.sounds().count("player_death"), 0);
}

TEST(LevelOneRoads, AKillAfterDeathDoesNotAlsoClearTheLevel) {
    GameHarness h(GameHarness::Options{.storeOnDisk = true});
    h.load(kLevelOne);
    h.step();
    GamePlay::playerHealth = 0.0f;
    h.step();
    ASSERT_TRUE(shown(h, "GameOverCanvas"));
    // A zombie still burning from a molotov dies after the player did.
    h.prefs().setInt("creeper", h.scene().findComponent<GamePlay>()->total);
    h.run(1.0);
    EXPECT_TRUE(shown(h, "GameOverCanvas"));
    EXPECT_FALSE(shown(h, "ClearCanvas")) << "lost and won at once";
    EXPECT_EQ(h.prefs().getString("level1cleared"), "");
}

}  // namespace
}  // namespace game
