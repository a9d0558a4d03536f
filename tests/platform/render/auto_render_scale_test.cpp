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
    EXPECT_EQ(feed(a, 30.0, 29), 1.0f) << "nothing changes before half a second of frames";
    const float dropped = feed(a, 30.0, 1);
    EXPECT_LT(dropped, 1.0f);
    EXPECT_GE(dropped, 0.85f) << "one step drops at most 0.15";
    EXPECT_EQ(feed(a, 40.0, 300), 0.5f) << "never below the minimum";
    EXPECT_EQ(feed(a, 12.0, 300), 0.5f) << "within the budget but not well under it: held";
    const float raised = feed(a, 2.0, 30);
    EXPECT_NEAR(raised, 0.55f, 1e-5) << "raised slowly";
    EXPECT_EQ(feed(a, 2.0, 3000), 1.0f) << "never above full resolution";
}

TEST(AutoRenderScaleTest, NonsenseTimesAreIgnored) {
    AutoRenderScale a(60.0, 0.5f, 0.8f);
    EXPECT_EQ(feed(a, -1.0, 100), 0.8f);
    EXPECT_EQ(feed(a, std::nan(""), 100), 0.8f);
}

}  // namespace
}  // namespace zf
