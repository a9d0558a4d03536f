/*
 * Checks how a world point becomes a screen pixel. A view is built either from an eye, a turn and
 * a lens or from a scene object, then asked for pixels, depth and scale. Expected pixels come from
 * plain trigonometry on a 1280x720 screen. Further tests cover which object is chosen as the main
 * camera, what replaces lens values out of range, and how a playing clip moves the matrix a part
 * is drawn with while the object's own transform stays put. Tests that need a scene build their
 * own TestWorld, so no scene state passes between them.
 */
#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/posed_transform.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// The centre is (640, 360) and y counts downwards, so a point on the top edge of the view lands on
// y = 0.
const Vec2 kScreen{1280.0f, 720.0f};
// Identity turn; the quaternion takes w first.
const Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

struct ProjectCase {
    const char* name;
    Vec3 eye;
    Vec3 eulerDeg;
    float fov;
    Vec3 world;
    std::optional<Vec2> pixels;  // nullopt: not in front of the camera
};

TEST(CameraViewTest, ProjectsWorldPointsToPixels) {
    const float edge = std::tan(glm::radians(30.0f)) * 10.0f;  // top of a 60 degree view at 10 m
    const float aspect = kScreen.x / kScreen.y;
    const std::vector<ProjectCase> cases{
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, 60, {0, 0, 10}, Vec2(640, 360)},
        {"top edge", {0, 0, 0}, {0, 0, 0}, 60, {0, edge, 10}, Vec2(640, 0)},
        {"bottom edge", {0, 0, 0}, {0, 0, 0}, 60, {0, -edge, 10}, Vec2(640, 720)},
        {"right edge (x is right)", {0, 0, 0}, {0, 0, 0}, 60, {edge * aspect, 0, 10}, Vec2(1280, 360)},
        {"left half", {0, 0, 0}, {0, 0, 0}, 60, {-edge * aspect * 0.5f, 0, 10}, Vec2(320, 360)},
        {"narrower view magnifies", {0, 0, 0}, {0, 0, 0}, 30, {0, std::tan(glm::radians(15.0f)) * 10.0f, 10}, Vec2(640, 0)},
        {"turned right to +x", {0, 0, 0}, {0, 90, 0}, 60, {10, 0, 0}, Vec2(640, 360)},
        {"looking down at the ground", {0, 5, 0}, {90, 0, 0}, 60, {0, 0, 0}, Vec2(640, 360)},
        {"seen from elsewhere", {3, 2, -4}, {0, 0, 0}, 60, {3, 2, 6}, Vec2(640, 360)},
        {"behind the camera", {0, 0, 0}, {0, 0, 0}, 60, {0, 0, -5}, std::nullopt},
        {"level with the eye", {0, 0, 0}, {0, 0, 0}, 60, {4, 0, 0}, std::nullopt},
        {"a bad field of view falls back to 60", {0, 0, 0}, {0, 0, 0}, 0, {0, edge, 10}, Vec2(640, 0)},
    };
    for (const ProjectCase& c : cases) {
        const CameraView v = CameraView::looking(c.eye, quatFromEuler(c.eulerDeg), c.fov, 0.1f, 1000.0f, kScreen);
        const auto p = v.toScreen(c.world);
        // Agreement on presence comes first: past this line both sides are set or both are empty,
        // so c.pixels can be read once p is known to hold a value.
        ASSERT_EQ(p.has_value(), c.pixels.has_value()) << c.name;
        if (!p) continue;
        EXPECT_NEAR(p->x, c.pixels->x, 0.05f) << c.name;
        EXPECT_NEAR(p->y, c.pixels->y, 0.05f) << c.name;
        // Depth is measured along the view direction, not as the distance to the eye: the right
        // edge point is about 14.3 m away but must report 10.
        EXPECT_NEAR(p->z, glm::dot(c.world - c.eye, quatFromEuler(c.eulerDeg) * kForward), 1e-3f) << c.name << " depth";
    }
}

TEST(CameraViewTest, PixelsPerMetreFollowTheFieldOfView) {
    const CameraView v = CameraView::looking(Vec3(0.0f), kNoTurn, 60.0f, 0.1f, 1000.0f, kScreen);
    // At 10 m a 60 degree view spans 2 tan(30) 10 m across the 720 lines.
    EXPECT_NEAR(v.pixelsPerMetre(10.0f), 720.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f), 1e-3f);
    // Scale falls as one over depth: about 62.4 pixels per metre at 10 m, 31.2 at 20 m.
    EXPECT_NEAR(v.pixelsPerMetre(20.0f), v.pixelsPerMetre(10.0f) / 2.0f, 1e-3f);
    // Zero depth has no finite scale; the answer is 0 instead of infinity.
    EXPECT_EQ(v.pixelsPerMetre(0.0f), 0.0f);
}

// A camera parented under the player is seen from wherever the player is and turns with it.
TEST(CameraViewTest, ACameraUnderThePlayerMovesAndTurnsWithIt) {
    test::TestWorld world;
    SceneObject& player = world.object("Player");
    SceneObject& eye = world.object("Main Camera", &player);
    eye.setLocalPosition({0.0f, 1.7f, 0.0f});
    eye.add<Camera>().fieldOfView = 60.0f;
    struct Case {
        Vec3 playerAt;
        float yaw;
        Vec3 target;  // straight ahead of the eye
    };
    // In the third case the eye is 1.7 above y = 1, at (5, 2.7, 2), and a yaw of 90 faces it along
    // +x, so 10 m ahead is (15, 2.7, 2).
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, 0, {0, 1.7f, 10}}, {{5, 0, 2}, 0, {5, 1.7f, 12}}, {{5, 1, 2}, 90, {15, 2.7f, 2}}}) {
        player.setPosition(c.playerAt);
        player.setRotation(quatFromEuler({0.0f, c.yaw, 0.0f}));
        const CameraView v = CameraView::ofObject(findMainCamera(world.scene()), kScreen);
        const auto p = v.toScreen(c.target);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, 640.0f, 0.05f);
        EXPECT_NEAR(p->y, 360.0f, 0.05f);
    }
}

TEST(CameraViewTest, AScaledParentDoesNotSquashTheView) {
    test::TestWorld world;
    SceneObject& root = world.object("rig");
    root.setLocalScale({3.0f, 0.5f, 2.0f});
    SceneObject& eye = world.object("Main Camera", &root);
    // The object carries no Camera component, so the view falls back to the 60 degree field that
    // edge is worked out for.
    const CameraView v = CameraView::ofObject(&eye, kScreen);
    const float edge = std::tan(glm::radians(30.0f)) * 10.0f;
    // If the parent's scale leaked into the view, this point would miss the top row.
    const auto p = v.toScreen({0.0f, edge, 10.0f});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.0f, 0.05f);
}

// Candidates are added from the weakest claim to the strongest, so each new one must displace the
// one before. The tagged and the named object have no Camera component: tag or name alone is
// enough.
TEST(FindMainCameraTest, NameThenTagThenAnyCamera) {
    test::TestWorld world;
    EXPECT_EQ(findMainCamera(world.scene()), nullptr);
    SceneObject& lens = world.object("lens");
    lens.add<Camera>();
    EXPECT_EQ(findMainCamera(world.scene()), &lens);
    SceneObject& tagged = world.object("eyes");
    tagged.setTag("MainCamera");
    EXPECT_EQ(findMainCamera(world.scene()), &tagged);
    SceneObject& named = world.object("Main Camera");
    EXPECT_EQ(findMainCamera(world.scene()), &named);
    named.setActive(false);
    EXPECT_EQ(findMainCamera(world.scene()), &tagged) << "an inactive camera is not looked through";
}

TEST(CameraTest, OutOfRangeLensValuesAreReportedAndNotUsed) {
    test::LogCapture logs;
    test::TestWorld world;
    world.scene().beginConstruction();
    SceneObject& o = world.object("Main Camera");
    Camera& c = o.add<Camera>();
    c.fieldOfView = 200.0f;
    c.near = 5.0f;
    c.far = 1.0f;
    world.scene().endConstruction();
    // Three bad fields give two errors, because near 5 and far 1 are wrong only as a pair and
    // share a message. Stopping here on a wrong count also keeps the indexing below in range.
    ASSERT_EQ(logs.errors().size(), 2u);
    EXPECT_NE(logs.errors()[0].find("Main Camera"), std::string::npos);
    EXPECT_NE(logs.errors()[0].find("fieldOfView"), std::string::npos);
    EXPECT_NE(logs.errors()[1].find("near"), std::string::npos);
    const CameraView v = CameraView::ofObject(&o, kScreen);
    EXPECT_TRUE(v.toScreen({0.0f, 0.0f, 0.5f})) << "the safe near plane (0.1) is used";
    // The 200 degree field is replaced by 60, which gives the same 62.4 pixels per metre at 10 m
    // as a valid 60 degree lens.
    EXPECT_NEAR(v.pixelsPerMetre(10.0f), 720.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f), 1e-3f);
}

// A part named in a clip player above it is drawn turned and moved by its pose.
TEST(PosedTransformTest, APartIsDrawnWithItsPoseOverItsOwnTransform) {
    test::TestWorld world;
    SceneObject& model = world.object("Model");
    model.setPosition({10.0f, 0.0f, 0.0f});
    SceneObject& arm = world.object("arm", &model);
    arm.setLocalPosition({0.3f, 1.4f, 0.0f});
    SceneObject& hand = world.object("hand", &arm);
    hand.setLocalPosition({0.0f, -0.6f, 0.0f});
    ClipPlayer& player = model.add<ClipPlayer>();
    AnimationClip clip;
    clip.name = "raise";
    clip.length = 1.0f;
    // Both turn keys hold the same -90 degrees, so the moment sampled between them does not
    // matter. The single move key adds 0.1 m in y to the arm's own local position.
    clip.tracks.push_back({"arm", {{0.0f, {-90.0f, 0.0f, 0.0f}}, {1.0f, {-90.0f, 0.0f, 0.0f}}}, {{0.0f, {0.0f, 0.1f, 0.0f}}}});
    player.addClip(clip);

    // At rest the pose is nothing: the ordinary transform chain.
    EXPECT_NEAR(glm::distance(Vec3(posedWorldMatrix(hand)[3]), hand.position()), 0.0f, 1e-5f);

    player.play("raise");
    player.advance(0.5f);
    // The arm is lifted 0.1 m and turned -90 degrees about x, so the hand swings from below
    // the shoulder to in front of it (+z), and the child follows its posed parent.
    const Vec3 shoulder{10.3f, 1.5f, 0.0f};
    EXPECT_NEAR(glm::distance(Vec3(posedWorldMatrix(arm)[3]), shoulder), 0.0f, 1e-5f);
    // Column 3 of a glm matrix is its translation. The hand's offset (0, -0.6, 0) turned -90
    // degrees about x becomes (0, 0, 0.6), which puts it at (10.3, 1.5, 0.6).
    const Vec3 handAt = Vec3(posedWorldMatrix(hand)[3]);
    EXPECT_NEAR(glm::distance(handAt, shoulder + Vec3(0.0f, 0.0f, 0.6f)), 0.0f, 1e-4f) << handAt.x << "," << handAt.y << "," << handAt.z;
    // The objects themselves are left where they were.
    EXPECT_NEAR(glm::distance(arm.position(), Vec3(10.3f, 1.4f, 0.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace zf
