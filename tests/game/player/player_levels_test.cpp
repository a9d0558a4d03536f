// The player on the real files of the later levels: a ladder climbed, a tank shot with a rocket.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/capsule_mover.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr float kFrame = 1.0f / 60.0f;

// Starts the game on one real level file. The build index is one above the level's number: 3 is
// level two and 4 is level three.
struct Level {
    explicit Level(int buildIndex) {
        h.load(buildIndex);
        h.step();
        // Stays null when the level has no player, so tests check pc before they call player().
        pc = h.scene().findComponent<playercontroller>();
    }
    zf::SceneObject& player() { return pc->object(); }
    // The second frame, with the button up, makes the next press count as a new one.
    void press(const char* name) {
        h.input().setHeld(name, true);
        h.step();
        h.input().setHeld(name, false);
        h.step();
    }
    GameHarness h;
    playercontroller* pc = nullptr;
};

TEST(PlayerLevels, JumpingOntoTheLadderOfLevelTwoClimbsItToTheDeck) {
    Level level(3);
    ASSERT_NE(level.pc, nullptr);
    zf::SceneObject* ladder = level.h.scene().findAny("Ladder");
    ASSERT_NE(ladder, nullptr);
    // At its foot, facing it, then a jump with the stick forward.
    level.player().setPosition(ladder->transformPoint({0.0f, 0.2f, 0.5f}));
    // Lets the player come to rest first, since the height gained is measured from here.
    level.h.run(1.5, kFrame);
    const float foot = level.player().position().y;
    level.h.input().setAxis("Vertical", 1.0f);
    level.h.input().setHeld("Jump", true);
    ASSERT_TRUE(level.h.runUntil([&] { return level.pc->climbing(); }, 1.0, kFrame));
    level.h.input().setHeld("Jump", false);
    EXPECT_TRUE(level.player().get<zf::WeaponSelector>()->hideWeapons) << "no weapon while climbing";
    ASSERT_TRUE(level.h.runUntil([&] { return !level.pc->climbing(); }, 5.0, kFrame));
    // The stick stays forward for 0.7 s after the climb ends, to walk off the ladder's top onto
    // the deck, and the player then stands for 0.3 s.
    level.h.run(0.7, kFrame);
    level.h.input().setAxis("Vertical", 0.0f);
    level.h.run(0.3, kFrame);
    EXPECT_GT(level.player().position().y, foot + 3.8f) << "on the deck";
    EXPECT_TRUE(level.player().get<zf::CapsuleMover>()->isGrounded());
}

TEST(PlayerLevels, ARocketFromTheLauncherDestroysTheTankOfLevelThreeForOneKill) {
    Level level(4);
    ASSERT_NE(level.pc, nullptr);
    zf::SceneObject* tank = level.h.scene().findAny("Tank");
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->tag(), "Enemy");
    // Tells when the tank is gone: it turns false on destruction, which the plain pointer cannot
    // show, so tank is not used after the shot.
    const zf::Ref<zf::SceneObject> target(tank);
    level.player().setPosition(tank->position() + zf::Vec3(0.0f, 1.0f, -14.0f));
    level.player().setEulerAngles({0.0f, 0.0f, 0.0f});
    level.h.run(0.5, kFrame);
    level.press("4");
    auto* selector = level.player().get<zf::WeaponSelector>();
    ASSERT_EQ(selector->current()->name(), "RocketLauncher");
    // Aim at the hull.
    const zf::Vec3 eye = level.pc->recoilCamera->position();
    const zf::Vec3 d = tank->position() + zf::Vec3(0.0f, 0.8f, 0.0f) - eye;
    // Only the tilt is set, as the tank lies straight ahead along z. A hull point 1 unit below the
    // eye and 14 away gives about -4.1 degrees.
    level.pc->recoilCamera->get<camerarotate>()->rotationY = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    level.h.run(0.3, kFrame);
    level.press("Fire1");
    ASSERT_TRUE(level.h.runUntil([&] { return !target; }, 3.0, kFrame)) << "the tank is still there";
    EXPECT_EQ(level.h.prefs().getInt("creeper"), 1);
    EXPECT_EQ(selector->shots, 1);
}

}  // namespace
}  // namespace game
