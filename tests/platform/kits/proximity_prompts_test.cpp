/*
 * Checks which key text a ProximityPrompts component offers as things around the player appear,
 * are disabled, copied or destroyed. The component finds things by class name, so the fixture
 * registers the kit classes before it sets the names. What shown() returns is brought up to date
 * by stepping the world, so each change is followed by a step.
 */
#include "platform/kits/proximity_prompts.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/kits/kits_classes.h"
#include "platform/kits/ladder_volume.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// A player at the origin with prompts for ladders and ammunition, within 3 m.
struct ProximityPromptsTest : ::testing::Test {
    test::TestWorld world;
    ProximityPrompts* prompts = nullptr;

    void SetUp() override {
        registerKitsClasses(world.engine().registry());
        prompts = &world.object("Player").add<ProximityPrompts>();
        prompts->classes = {"LadderVolume", "AmmoPickup"};
        // The two lists run in parallel: the text at an index belongs to the class at the same
        // index.
        prompts->keyTexts = {"climb", "take"};
        prompts->radius = 3.0f;
    }
    template <class T>
    T& thing(const std::string& name, Vec3 at) {
        SceneObject& o = world.object(name);
        o.setPosition(at);
        return o.add<T>();
    }
};

TEST_F(ProximityPromptsTest, TheNearestLiveThingWithinReachPrompts) {
    thing<LadderVolume>("far ladder", {2.5f, 0.0f, 0.0f});
    // Height does not count: the distance is along the ground.
    auto& box = thing<AmmoPickup>("box", {0.0f, 9.0f, 1.5f});
    thing<LadderVolume>("out of reach", {0.0f, 0.0f, -3.5f});
    world.step();
    // Along the ground the box is 1.5 m away and beats the ladder at 2.5 m; with its height
    // counted it would be over 9 m away and out of reach.
    EXPECT_EQ(prompts->shown(), "take");
    box.setEnabled(false);
    world.step();
    EXPECT_EQ(prompts->shown(), "climb") << "a disabled thing does not prompt";
    world.scene().destroy(*world.scene().findAny("far ladder"));
    world.step(2);
    EXPECT_EQ(prompts->shown(), "");
}

TEST_F(ProximityPromptsTest, ThingsMadeOrRemovedLaterCountFromTheNextFrame) {
    world.step();
    EXPECT_EQ(prompts->shown(), "");
    auto& box = thing<AmmoPickup>("dropped box", {1.0f, 0.0f, 0.0f});
    world.step();
    EXPECT_EQ(prompts->shown(), "take");
    // The original goes right after the copy is made, so a prompt after these steps can come only
    // from the copy.
    SceneObject& copy = world.scene().spawn(box.object(), {0.0f, 0.0f, 0.5f}, Quat(1, 0, 0, 0));
    world.scene().destroy(box.object());
    world.step(2);
    EXPECT_EQ(prompts->shown(), "take") << "the copy prompts";
    world.scene().destroy(copy);
    world.step(2);
    EXPECT_EQ(prompts->shown(), "");
}

TEST_F(ProximityPromptsTest, OnlyTheClassesItNamesPromptAndAnUnknownNameIsSaid) {
    test::LogCapture log;
    prompts->classes = {"AmmoPickup", "NoSuchClass"};
    prompts->keyTexts = {"take", "never"};
    thing<LadderVolume>("ladder", {0.5f, 0.0f, 0.0f});
    world.step();
    EXPECT_EQ(prompts->shown(), "");
    // An assert, because the lines below index the first error.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("'Player'"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("'NoSuchClass'"), std::string::npos) << log.errors()[0];
}

}  // namespace
}  // namespace zf
