/*
 * Checks bone posing on two rigs: a template zombie that goes from standing to its death clip, and
 * a three-object skeleton built by hand. The first reads the head collider's bounds before and
 * after the fall, which shows the colliders moving with the bones. The second uses one track with
 * constant keys, so the expected pose does not depend on when the clip is sampled.
 */
#include "game/arena/bone_driver.h"

#include <gtest/gtest.h>

#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using test::kStep;
using zf::test::GameHarness;

// The real zombie dying: its bones follow the death clip, and the colliders on them follow the
// bones, so a fallen zombie is hit where it lies.
TEST(BoneDriverTest, TheCollidersFollowTheBodyAsItFalls) {
    GameHarness harness;
    ZombieCtrl* zombie = test::arenaZombieAt(harness, 10.0f);
    ASSERT_NE(zombie, nullptr);
    harness.step(2, kStep);
    zf::SceneObject* head = zombie->object().findChild("Head");
    zf::Vec3 lo, hi;
    ASSERT_TRUE(head->get<zf::Collider>()->bounds(lo, hi));
    EXPECT_GT(lo.y, 1.5f) << "standing";

    zombie->life = 0;
    harness.run(3.0, kStep);
    ASSERT_EQ(zombie->anim->currentState().name, "Death");
    ASSERT_TRUE(head->get<zf::Collider>()->bounds(lo, hi));
    EXPECT_LT(hi.y, 0.6f) << "the head collider lies on the ground with the head";
    EXPECT_EQ(head->localPosition(), zf::Vec3(0.0f, 0.14f, 0.0f)) << "bones the clips leave alone keep their place";
}

TEST(BoneDriverTest, DrivesOnlyBonesWithPrefixedParts) {
    GameHarness harness;
    zf::Scene& scene = harness.emptyScene("arena", 7);
    scene.beginConstruction();
    zf::SceneObject& root = scene.createObject("Root");
    auto& clips = root.add<zf::ClipPlayer>();
    zf::AnimationClip clip;
    clip.name = "Sway";
    clip.length = 1.0f;
    clip.wrapMode = zf::WrapMode::Loop;
    // Both keys of the second channel hold 0.5 in y, so Arm, resting at (1, 0, 0), must read (1,
    // 0.5, 0) at any point of the loop. Leg has no track and has to keep its rest position.
    clip.tracks.push_back({"bone:Arm", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 0.0f, 0.0f}}},
                           {{0.0f, {0.0f, 0.5f, 0.0f}}, {1.0f, {0.0f, 0.5f, 0.0f}}}});
    clips.addClip(std::move(clip));
    clips.playOnStart = "Sway";
    root.add<BoneDriver>();
    zf::SceneObject& arm = scene.createObject("Arm", &root);
    arm.setLocalPosition({1.0f, 0.0f, 0.0f});
    zf::SceneObject& leg = scene.createObject("Leg", &root);
    leg.setLocalPosition({0.0f, -1.0f, 0.0f});
    scene.endConstruction();
    harness.step(3);
    EXPECT_EQ(arm.localPosition(), zf::Vec3(1.0f, 0.5f, 0.0f)) << "rest position plus the pose's offset";
    EXPECT_EQ(leg.localPosition(), zf::Vec3(0.0f, -1.0f, 0.0f));
}

}  // namespace
}  // namespace game
