/*
 * Checks weapon switching, hiding and ammunition through spy components that append every message
 * they receive to a string, which shows both what was sent and in what order. The fixture gives
 * the player three such weapons, with the first in hand at the start. The last test stands apart:
 * it has a LadderVolume describe its climb to a bare climber and compares the answer with points
 * put through the ladder's own transform.
 */
#include "platform/kits/weapon_selector.h"

#include <gtest/gtest.h>

#include "platform/core/messaging.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/kits/ladder_climber.h"
#include "platform/kits/ladder_volume.h"
#include "platform/kits/weapon_messages.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Records the selector's messages to a weapon.
class WeaponSpy : public ComponentOf<WeaponSpy> {
public:
    static constexpr const char* kClassName = "WeaponSpy";
    static void describe(ClassBuilder<WeaponSpy>& b) {
        // Binding the messages here is what lets the selector reach the methods: R stands for
        // retract, N for normal, and A is followed by the count received.
        b.receive(kDoRetract, &WeaponSpy::retract).receive(kDoNormal, &WeaponSpy::normal).receive(kPickAmmo, &WeaponSpy::ammo);
    }
    void retract() { log += "R"; }
    void normal() { log += "N"; }
    void ammo(int n) { log += "A" + std::to_string(n); }
    std::string log;
};

struct WeaponSelectorTest : ::testing::Test {
    test::TestWorld world;
    WeaponSelector* selector = nullptr;
    std::vector<WeaponSpy*> spies;

    void SetUp() override {
        world.scene().beginConstruction();
        SceneObject& player = world.object("Player");
        selector = &player.add<WeaponSelector>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& w = world.object("Weapon" + std::to_string(i), &player);
            spies.push_back(&w.add<WeaponSpy>());
            selector->weapons.push_back(&w);
        }
        world.scene().endConstruction();
        world.step();
    }
    SceneObject& weapon(int i) { return spies[static_cast<std::size_t>(i)]->object(); }
};

TEST_F(WeaponSelectorTest, SwitchingShowsOnlyTheWeaponInHandAndTellsBoth) {
    EXPECT_TRUE(weapon(0).activeSelf());
    EXPECT_FALSE(weapon(1).activeSelf());
    selector->selectWeapon(2);
    // The log is exactly "R", so the weapon in hand at the start was sent no "N" for it. The
    // switch also works at once, without a step.
    EXPECT_EQ(spies[0]->log, "R");
    EXPECT_EQ(spies[2]->log, "N");
    EXPECT_TRUE(weapon(2).activeSelf());
    EXPECT_FALSE(weapon(0).activeSelf());
    selector->nextWeapon();
    EXPECT_EQ(selector->currentWeapon, 0) << "wraps";
    selector->previousWeapon();
    EXPECT_EQ(selector->currentWeapon, 2);
    // Refused: switching blocked, out of range, the same weapon.
    selector->canSwitch = false;
    selector->selectWeapon(1);
    selector->canSwitch = true;
    // Switching is allowed again before these calls, so each one is refused for its own reason: 7
    // and -1 lie outside 0 to 2, and 2 is already in hand.
    selector->selectWeapon(7);
    selector->selectWeapon(-1);
    selector->selectWeapon(2);
    EXPECT_EQ(selector->currentWeapon, 2);
    EXPECT_EQ(spies[1]->log, "");
    // Hiding retracts and hides the weapon in hand; un-hiding brings it back.
    spies[2]->log.clear();
    // This is a plain field that the selector reads during a step, so nothing changes until the
    // world moves on.
    selector->hideWeapons = true;
    world.step();
    EXPECT_FALSE(weapon(2).activeSelf());
    selector->hideWeapons = false;
    world.step();
    EXPECT_TRUE(weapon(2).activeSelf());
    EXPECT_EQ(spies[2]->log, "RN");
}

TEST_F(WeaponSelectorTest, ReservesPerWeaponAndAmmunitionForTheOneInHand) {
    // Reading a reserve that was never set gives 0.
    EXPECT_EQ(selector->reserveOf(1), 0);
    selector->addToCurrentReserve(5);
    EXPECT_EQ(selector->reserve.size(), 3u) << "one entry per weapon";
    EXPECT_EQ(selector->reserveOf(0), 5);
    selector->setCurrentReserve(2);
    EXPECT_EQ(selector->reserveOf(0), 2);
    // Index -1 means the weapon in hand. The message carries the new total, 2 + 3 = 5, not the
    // amount picked up, and the add and set calls above sent none.
    selector->pickAmmo(-1, 3);
    EXPECT_EQ(spies[0]->log, "A5") << "the weapon in hand hears its new count";
    selector->pickAmmo(1, 30);
    EXPECT_EQ(selector->reserveOf(1), 30);
    EXPECT_EQ(spies[1]->log, "") << "a weapon not in hand is not told";
}

// A climber as a character controller would carry it.
class Climber : public ComponentOf<Climber>, public LadderClimber {
public:
    static constexpr const char* kClassName = "Climber";
    static void describe(ClassBuilder<Climber>&) {}
};

TEST(LadderVolumeTest, TellsTheClimberTheLineAtItsHeightTheWayUpAndWhichWayToFace) {
    test::TestWorld world;
    world.scene().beginConstruction();
    SceneObject& ladder = world.object("Ladder");
    ladder.setPosition({2.0f, 1.0f, 3.0f});
    // With the ladder moved and turned, an answer left in local coordinates would fail the checks
    // below.
    ladder.setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& volume = ladder.add<LadderVolume>();
    volume.bottom = {0.0f, 0.0f, 0.0f};
    volume.top = {0.0f, 4.0f, 1.0f};  // leaning
    Climber& climber = world.object("Player").add<Climber>();
    world.scene().endConstruction();
    // The height is in world space: the ladder rises from y = 1 to y = 5, so 3 is half way up,
    // which is local y = 2 and, along the lean, z = 0.5.
    volume.describeClimb(3.0f, climber);
    EXPECT_TRUE(climber.climbladder);
    const Vec3 up = glm::normalize(ladder.transformPoint(volume.top) - ladder.transformPoint(volume.bottom));
    EXPECT_NEAR(glm::distance(climber.climbdirection, up), 0.0f, 1e-5f);
    EXPECT_NEAR(climber.ladderposition.y, 3.0f, 1e-5f);
    // Half way up the rise: half way along the lean.
    const Vec3 halfway = ladder.transformPoint({0.0f, 2.0f, 0.5f});
    EXPECT_NEAR(glm::distance(climber.ladderposition, halfway), 0.0f, 1e-4f);
    // The climber faces against the ladder's forward.
    EXPECT_NEAR(glm::distance(climber.ladderforward, -ladder.forward()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace zf
