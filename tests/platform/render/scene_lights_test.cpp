#include "platform/render/scene_lights.h"

#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

void addPoint(test::TestWorld& world, const std::string& name, Vec3 at, float range) {
    SceneObject& o = world.object(name);
    o.setPosition(at);
    Light& l = o.add<Light>();
    l.kind = LightKind::Point;
    l.range = range;
}

// Two lamps 20 m apart with ranges of 5 m, the eye nearer the first.
class SceneLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPoint(world, "far lamp", {20.0f, 0.0f, 0.0f}, 5.0f);
        addPoint(world, "near lamp", {0.0f, 0.0f, 0.0f}, 5.0f);
        lights = SceneLights::gather(world.scene(), NightLook{}, Vec3(-2.0f, 0.0f, 0.0f));
    }
    test::TestWorld world;
    SceneLights lights;
};

TEST_F(SceneLightsTest, PointsComeNearestTheEyeFirst) {
    ASSERT_EQ(lights.points.size(), 2u);
    EXPECT_EQ(lights.points[0].position, Vec3(0.0f));
    EXPECT_EQ(lights.points[1].position, Vec3(20.0f, 0.0f, 0.0f));
}

// A shape is lit by exactly the lights whose range reaches it: a wrong bit would light a shape
// by a lamp across the field, a missing one leave the wall beside the lamp dark.
TEST_F(SceneLightsTest, AShapeIsLitByTheLightsThatReachIt) {
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"beside the near lamp", {1.0f, 0.0f, 0.0f}, 0.5f, 0b01},
        {"beside the far lamp", {21.0f, 0.0f, 0.0f}, 0.5f, 0b10},
        {"between them, out of both", {10.0f, 0.0f, 0.0f}, 1.0f, 0},
        {"outside the range, but its size reaches in", {7.0f, 0.0f, 0.0f}, 2.5f, 0b01},
        {"large enough for both", {10.0f, 0.0f, 0.0f}, 6.0f, 0b11},
    };
    for (const Case& c : cases) EXPECT_EQ(lights.reaching(c.centre, c.radius), c.expected) << c.what;
}

// A terrain chunk is a wide flat box: a lamp reaches it when its range reaches the nearest point
// of the box, a corner or an edge as much as a face; one that reaches only the box's round
// bounds must not put point lighting on the whole chunk.
TEST_F(SceneLightsTest, ABoxIsLitByTheLightsThatReachItsNearestPoint) {
    struct Case {
        const char* what;
        Vec3 low, high;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"the near lamp inside it", {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, 0b01},
        {"a face within the near lamp's range", {4.0f, -1.0f, -1.0f}, {6.0f, 1.0f, 1.0f}, 0b01},
        {"a corner just out of it, its round bounds in", {3.0f, 3.0f, 3.0f}, {12.0f, 3.2f, 12.0f}, 0},
        {"a corner just in it", {2.8f, 2.8f, 2.8f}, {12.0f, 3.2f, 12.0f}, 0b01},
        {"a chunk below both lamps", {-1.0f, -4.0f, -1.0f}, {21.0f, -3.0f, 1.0f}, 0b11},
        {"between them, out of both", {6.0f, -1.0f, -1.0f}, {14.0f, 1.0f, 1.0f}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(lights.reachingBox(c.low, c.high), c.expected) << c.what;
}

TEST(SceneLightsLimitTest, AShapeTakesTheNearestLightsUpToItsLimitAndAPassUpToItsOwn) {
    test::TestWorld world;
    for (int i = 0; i < SceneLights::kMaxPoints + 4; ++i)
        addPoint(world, "lamp" + std::to_string(i), {static_cast<float>(i), 0.0f, 0.0f}, 100.0f);
    const SceneLights lights = SceneLights::gather(world.scene(), NightLook{}, Vec3(-1.0f, 0.0f, 0.0f));
    ASSERT_EQ(lights.points.size(), static_cast<std::size_t>(SceneLights::kMaxPoints));
    EXPECT_EQ(lights.points.back().position.x, static_cast<float>(SceneLights::kMaxPoints - 1)) << "the farthest are dropped";
    EXPECT_EQ(lights.reaching(Vec3(0.0f), 1.0f), (1u << SceneLights::kMaxPerShape) - 1u);
    EXPECT_EQ(lights.reachingBox(Vec3(0.0f), Vec3(1.0f)), (1u << SceneLights::kMaxPerShape) - 1u);
}

TEST(SceneLightsSourceTest, TheFirstDirectionalLightReplacesTheMoonAndDeadLightsCountForNothing) {
    test::TestWorld world;
    const NightLook look;
    EXPECT_EQ(SceneLights::gather(world.scene(), look, Vec3(0.0f)).color, look.moonColor);
    SceneObject& sun = world.object("sun");
    sun.add<Light>().intensity = 2.0f;
    addPoint(world, "no reach", Vec3(0.0f), 0.0f);
    const SceneLights lights = SceneLights::gather(world.scene(), look, Vec3(0.0f));
    EXPECT_EQ(lights.color, Vec3(2.0f));
    EXPECT_NEAR(glm::distance(lights.direction, sun.forward()), 0.0f, 1e-6f);
    EXPECT_TRUE(lights.points.empty());
}

}  // namespace
}  // namespace zf
