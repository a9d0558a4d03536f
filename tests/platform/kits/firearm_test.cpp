/*
 * Pulls a simulated trigger, "Fire1" held in the input layer, and checks how a Firearm shoots,
 * reloads and runs dry. The gun keeps its own loaded count, while the WeaponSelector on the player
 * holds the shots fired and the reserve, so the tests read both. A changed trigger takes effect
 * only when the world is stepped, which is why each hold is followed by a step or a run.
 */
#include "platform/kits/firearm.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/kits/weapon_selector.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A gun in a player's hand, with the input layer and nothing to hit.
struct FirearmTest : ::testing::Test {
    test::TestWorld world;
    Input input;
    WeaponSelector* selector = nullptr;
    Firearm* gun = nullptr;

    void SetUp() override {
        world.engine().provide(input);
        world.engine().addObserver(input);
        world.scene().beginConstruction();
        SceneObject& player = world.object("Player");
        selector = &player.add<WeaponSelector>();
        SceneObject& view = world.object("View", &player);
        SceneObject& w = world.object("Gun", &view);
        gun = &w.add<Firearm>();
        gun->spread = 0.0f;
        // Three loaded and four in reserve allow seven shots in all; at ten a second a full
        // magazine is empty well within half a second.
        gun->clipSize = 3;
        gun->loaded = 3;
        gun->startReserve = 4;
        gun->fireRate = 10.0f;
        gun->reloadTime = 0.5f;
        selector->weapons = {&w};
        world.scene().endConstruction();
        world.step(1, kFrame);
    }
    // input is declared after world and so is destroyed before it; the engine must drop its
    // pointer to it first.
    ~FirearmTest() override { world.engine().removeObserver(input); }

    void hold(bool down) { input.setHeld("Fire1", down); }
    int reserve() const { return selector->reserveOf(0); }
};

TEST_F(FirearmTest, ASemiAutomaticFiresOncePerPullAndAnAutomaticAtItsRate) {
    EXPECT_EQ(reserve(), 4) << "the start reserve goes to the selector";
    hold(true);
    // Half a second would be time for about five shots at this rate, so a count of one shows that
    // holding does not repeat.
    world.step(30, kFrame);
    EXPECT_EQ(selector->shots, 1) << "one per pull";
    hold(false);
    world.step(1, kFrame);
    gun->automatic = true;
    gun->clipSize = 100;
    gun->loaded = 100;
    const int before = selector->shots;
    hold(true);
    world.run(1.0, kFrame);
    hold(false);
    EXPECT_NEAR(selector->shots - before, 10, 1) << "ten a second";
}

TEST_F(FirearmTest, EmptyItReloadsFromTheReserveAndWithNothingLeftItStopsFiring) {
    gun->automatic = true;
    hold(true);
    world.run(0.5, kFrame);
    EXPECT_EQ(gun->loaded, 0);
    EXPECT_EQ(selector->shots, 3);
    // The trigger on an empty magazine starts the reload; it ends reloadTime later.
    world.step(1, kFrame);
    EXPECT_TRUE(gun->isReloading());
    hold(false);
    world.run(0.6, kFrame);
    EXPECT_FALSE(gun->isReloading());
    EXPECT_EQ(gun->loaded, 3);
    EXPECT_EQ(reserve(), 1);
    // The rest: one round more, then nothing.
    hold(true);
    // Two seconds cover three shots, the 0.5 s reload and the last round: 3 + 3 + 1 = 7.
    world.run(2.0, kFrame);
    hold(false);
    world.step(2, kFrame);
    EXPECT_EQ(selector->shots, 7);
    EXPECT_EQ(gun->loaded, 0);
    EXPECT_EQ(reserve(), 0);
    EXPECT_FALSE(gun->isReloading());
    // Putting it away stops a reload; "Reload" with a full magazine does nothing.
    selector->pickAmmo(0, 10);
    // The magazine is empty and the reserve has rounds again, so this reload can start.
    gun->reload();
    EXPECT_TRUE(gun->isReloading());
    gun->doRetract();
    EXPECT_FALSE(gun->isReloading());
    gun->loaded = gun->clipSize;
    gun->reload();
    EXPECT_FALSE(gun->isReloading());
}

TEST_F(FirearmTest, TheLoadedCountShownIsTheWeaponInHand) {
    world.step(1, kFrame);
    EXPECT_EQ(selector->loadedCount, 3);
    hold(true);
    world.step(2, kFrame);
    hold(false);
    world.step(1, kFrame);
    EXPECT_EQ(selector->loadedCount, 2);
}

}  // namespace
}  // namespace zf
