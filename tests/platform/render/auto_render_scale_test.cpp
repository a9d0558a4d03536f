#include "platform/render/auto_render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zf {
namespace {

float feed(AutoRenderScale& a, double ms, int frames) {
    float s = a.scale();
    for (int i = 0; i < frames; ++i) s = a.add(ms);
    return s;
}

TEST(AutoRenderScaleTest, SlowFramesLowerTheScaleFastOnesRaiseItBack) {
    AutoRenderScale a(60.0, 0.5f, 1.0f);
    EXPECT_EQ(feed(a, 20.0, 29), 1.0f) << "nothing changes before half a second of frames";
    // 20 ms against a budget of 1000 / 60 * 0.85 ms: the pixels of the scale that fits, at once.
    const double budget = 1000.0 / 60.0 * 0.85;
    EXPECT_NEAR(feed(a, 20.0, 1), std::sqrt(budget / 20.0), 1e-5) << "down to what fits in one step";
    EXPECT_EQ(feed(a, 40.0, 300), 0.5f) << "never below the minimum";
    EXPECT_EQ(feed(a, 12.0, 300), 0.5f) << "within the budget but not well under it: held";
    const float raised = feed(a, 2.0, 30);
    EXPECT_NEAR(raised, 0.55f, 1e-5) << "raised slowly";
    EXPECT_EQ(feed(a, 2.0, 3000), 1.0f) << "never above full resolution";
}

// A frame that stalls (a scene load, the machine busy elsewhere) is not a frame rate: a few in
// a window must not drop the picture to a blur, and a few quick ones must not raise it.
TEST(AutoRenderScaleTest, AFewOddFramesInAWindowMoveNothing) {
    AutoRenderScale a(60.0, 0.5f, 0.8f);
    feed(a, 12.0, 27);
    EXPECT_EQ(feed(a, 500.0, 3), 0.8f) << "three stalls among frames within the budget";
    feed(a, 30.0, 27);
    EXPECT_LT(feed(a, 1.0, 3), 0.8f) << "three quick frames among slow ones: still down";
}

TEST(AutoRenderScaleTest, NonsenseTimesAreIgnored) {
    AutoRenderScale a(60.0, 0.5f, 0.8f);
    EXPECT_EQ(feed(a, -1.0, 100), 0.8f);
    EXPECT_EQ(feed(a, std::nan(""), 100), 0.8f);
}

}  // namespace
}  // namespace zf
