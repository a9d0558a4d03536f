#include "platform/render/shape_detail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zf {
namespace {

// The roundness, not the length, decides: a long thin limb is built as coarsely as its thickness
// allows, and a ball as finely as its widest side needs.
TEST(ShapeDetailTest, TheRoundPartOfAShapeIsItsRadiusAcrossTheAxisItIsRoundAbout) {
    struct Case {
        ShapeKind kind;
        Vec3 extent;
        float radius;
    };
    const Case cases[] = {
        {ShapeKind::Capsule, {0.2f, 1.6f, 0.2f}, 0.1f},
        {ShapeKind::Cylinder, {0.5f, 3.0f, 0.3f}, 0.25f},
        {ShapeKind::Sphere, {0.2f, 0.6f, 0.4f}, 0.3f},
        {ShapeKind::Box, {2.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShapeDetail::roundRadius(c.kind, c.extent), c.radius) << static_cast<int>(c.kind);
}

// Up to the size the finest level is made for (a shape a fifth of the screen high), the chosen
// level's outline strays from the true circle by about a pixel at most, and the levels grow finer
// as the shape grows.
TEST(ShapeDetailTest, EachLevelKeepsTheOutlineWithinAboutAPixel) {
    int previous = static_cast<int>(ShapeDetail::kLevels.size()) - 1;
    for (float r = 0.5f; r < 150.0f; r *= 1.1f) {
        const int level = ShapeDetail::levelFor(r);
        ASSERT_LE(level, previous) << r;
        ASSERT_LT(level, static_cast<int>(ShapeDetail::kLevels.size()));
        previous = level;
        const int sides = ShapeDetail::kLevels[static_cast<std::size_t>(level)].segments;
        EXPECT_LT(r * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(sides))), 1.5f) << r << " px";
    }
    EXPECT_EQ(previous, 0) << "large shapes get the finest level";
    EXPECT_EQ(ShapeDetail::levelFor(1.0f), static_cast<int>(ShapeDetail::kLevels.size()) - 1);
}

}  // namespace
}  // namespace zf
