/*
 * Checks that a drop in the static GamePlay::playerHealth makes HealthLossFeedback flash the hurt
 * indicator, mark the side of a nearby zombie and play a hurt sound. The fixture wires a player
 * and one zombie in code, and each test writes the health directly, then steps a frame so the
 * component can notice the change. The last two tests load real level scenes to check the start
 * notes and the game over summary.
 */
#include "game/flow/health_loss_feedback.h"

#include <gtest/gtest.h>

#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "game/flow/level_start_notes.h"
#include "game/flow/run_summary.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/kits/hurt_indicator.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// The player (facing +z) with the HUD's hurt indicator, and a zombie whose brain is on, at a
// chosen place.
struct HealthLossTest : ::testing::Test {
    GameHarness h;
    // Must stay below h: members are initialised in declaration order, and this one calls into the
    // harness.
    zf::Scene& scene = h.emptyScene("level", 2);
    HealthLossFeedback* feedback = nullptr;
    zf::HurtIndicator* hurt = nullptr;
    zf::AudioSource* voice = nullptr;
    zf::SceneObject* zombie = nullptr;

    void SetUp() override {
        scene.beginConstruction();
        zf::SceneObject& player = scene.createObject("Player");
        voice = &player.add<zf::AudioSource>();
        hurt = &player.add<zf::HurtIndicator>();
        feedback = &player.add<HealthLossFeedback>();
        feedback->indicator = hurt;
        feedback->voice = voice;
        const auto& clips = h.engine().get<zf::AudioClipLibrary>();
        feedback->hurtSounds = {clips.find("hurt1"), clips.find("hurt2"), clips.find("hurt3")};
        zombie = &scene.createObject("Zombie");
        // Starts switched off; each test places the zombie first and then switches it on.
        zombie->add<MarineTroopHitDownToRun>().setEnabled(false);
        scene.endConstruction();
        h.step();
    }
    // Takes the health straight from the static value, with no damage message, so the feedback has
    // just the difference between frames to go by.
    void bite(float amount) {
        GamePlay::playerHealth -= amount;
        h.step();
    }
    // Sums all three clips, so the tests hold whichever of them was picked.
    std::size_t hurtSounds() {
        std::size_t n = 0;
        for (const char* name : {"hurt1", "hurt2", "hurt3"}) n += static_cast<std::size_t>(h.sounds().count(name));
        return n;
    }
};

TEST_F(HealthLossTest, ABiteFlashesShowsItsSideAndSoundsOnce) {
    struct Case {
        const char* name;
        zf::Vec3 at;
        zf::HurtIndicator::Edge edge;
    };
    // Each place lies 1.5 units from the origin along one axis, so a single edge should light up.
    const Case cases[] = {
        {"on the left", {-1.5f, 0, 0}, zf::HurtIndicator::Left},
        {"on the right", {1.5f, 0, 0}, zf::HurtIndicator::Right},
        {"ahead", {0, 0, 1.5f}, zf::HurtIndicator::Front},
        {"behind", {0, 0, -1.5f}, zf::HurtIndicator::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zombie->setPosition(c.at);
        zombie->get<MarineTroopHitDownToRun>()->setEnabled(true);
        h.step(180);  // the last case's marks fade, its sound ends
        // Taken afresh for each case, because the sounds of earlier cases stay in the total.
        const std::size_t before = hurtSounds();
        // The brain is on during the bite's frame, so the place is noted here and restored after
        // it.
        zf::Vec3 zombieAt = zombie->position();
        bite(0.125f);
        zombie->setPosition(zombieAt);
        EXPECT_GT(hurt->flashAlpha(), 0.0f);
        EXPECT_GT(hurt->edges()[c.edge], 0.9f);
        for (int e = 0; e < 4; ++e) {
            if (e != c.edge) {
                EXPECT_LT(hurt->edges()[static_cast<std::size_t>(e)], 0.1f) << "edge " << e;
            }
        }
        // Two more losses on the very next frames: three bites in a row must add one sound, not
        // three.
        bite(0.125f);
        bite(0.125f);
        EXPECT_EQ(hurtSounds(), before + 1) << "one hurt sound while it plays";
        zombie->get<MarineTroopHitDownToRun>()->setEnabled(false);
    }
}

TEST_F(HealthLossTest, RisesFarZombiesAndTheDeadSayNothingOfASide) {
    // 30 units away, against 1.5 in the test above: too far for the loss to be given a side.
    zombie->setPosition({-30, 0, 0});
    zombie->get<MarineTroopHitDownToRun>()->setEnabled(true);
    h.step();
    GamePlay::playerHealth += 20.0f;  // a medkit
    h.step();
    EXPECT_EQ(hurt->flashAlpha(), 0.0f);
    EXPECT_EQ(hurtSounds(), 0u);
    bite(5.0f);
    EXPECT_GT(hurt->flashAlpha(), 0.0f) << "a loss from no zombie in reach still flashes";
    for (float e : hurt->edges()) EXPECT_EQ(e, 0.0f);
    // Five seconds let the last hurt sound end; otherwise silence at death could come from the
    // one-at-a-time rule.
    h.step(300);
    const std::size_t sounds = hurtSounds();
    GamePlay::playerHealth = -1.0f;
    h.step();
    EXPECT_EQ(hurtSounds(), sounds) << "the death sound is the level controller's";
}

TEST(LevelStartNotes, TheObjectiveComesFromTheKillTargetAndTheKeysOnceOnADesktop) {
    EXPECT_EQ(LevelStartNotes::objectiveText(10), "Kill 10 zombies");
    EXPECT_EQ(LevelStartNotes::objectiveText(1), "Kill 1 zombie");
    GameHarness h;
    h.load(2);
    h.step();
    // Asks h.scene() at each call, so it follows the harness to a newly loaded scene.
    auto label = [&](const char* name) { return h.scene().findAny(name); };
    EXPECT_EQ(label("Objective")->get<zf::TextLabel>()->text, "Kill 10 zombies");
    EXPECT_TRUE(label("Objective")->activeInScene());
    EXPECT_TRUE(label("KeyHint")->activeInScene()) << "the first level start on a desktop";
    h.step(6 * 60);
    EXPECT_FALSE(label("Objective")->activeInScene());
    EXPECT_FALSE(label("KeyHint")->activeInScene());
    // Same harness, next level: the objective must come back while the key hint stays hidden.
    h.load(3);
    h.step();
    EXPECT_TRUE(h.scene().findAny("Objective")->activeInScene());
    EXPECT_FALSE(h.scene().findAny("KeyHint")->activeInScene()) << "once a run";
}

TEST(RunSummary, TheGameOverCanvasSaysKillsTimeAndBest) {
    // 83.9 seconds are one minute and 23.9; the fraction is dropped, giving 1:23. Seconds below
    // ten are padded, as in 0:05.
    EXPECT_EQ(RunSummary::summary(7, 10, 83.9, 40), "Killed 7 of 10 in 1:23 - Best 40");
    EXPECT_EQ(RunSummary::summary(0, 1, 5.0, 0), "Killed 0 of 1 in 0:05 - Best 0");
    GameHarness h;
    h.prefs().setInt("bestScore", 70);
    h.load(2);
    h.step(60);
    // The kill count lives in the preferences, so writing the key stands for three kills.
    h.prefs().setInt("creeper", 3);
    GamePlay::playerHealth = 0.0f;
    h.step(2);
    const auto* summary = h.scene().findAny("GameOverSummary")->get<zf::TextLabel>();
    EXPECT_EQ(summary->text, "Killed 3 of 10 in 0:01 - Best 70");
}

}  // namespace
}  // namespace game
