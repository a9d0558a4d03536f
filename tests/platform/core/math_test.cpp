#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace zf {
namespace {

TEST(MathTest, EulerAnglesRoundTrip) {
    const std::vector<Vec3> cases{{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {350, 10, 0}, {10, 200, 300}};
    for (Vec3 e : cases) {
        Vec3 back = eulerFromQuat(quatFromEuler(e));
        Quat a = quatFromEuler(e), b = quatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(eulerFromQuat(quatFromEuler({0, -90, 0})).y, 270.0f, 1e-3);
}

// Every processor must compute the same numbers from the same source, or a replay drifts: arm64
// would fuse a*b+c into one rounding unless the build forbids it (baseline x86-64 cannot fuse).
TEST(MathTest, ProductsAreRoundedBeforeTheyAreAdded) {
    volatile float a = 1.0f + 0x1p-12f;  // a*a = 1 + 2^-11 + 2^-24; rounding drops the last term
    volatile float c = -(1.0f + 0x1p-11f);
    const float r = a * a + c;
    EXPECT_EQ(r, 0.0f) << "a*a+c was fused into one rounding: " << r;
}

TEST(MathTest, AxesFollowTheConvention) {
    Quat yaw90 = quatFromEuler({0, 90, 0});
    Vec3 f = yaw90 * kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-6);  // turning right by 90 degrees faces +x
    Quat pitchDown = quatFromEuler({90, 0, 0});
    EXPECT_NEAR((pitchDown * kForward).y, -1.0f, 1e-6);
}

TEST(MathTest, LookRotationOfADegenerateDirectionKeepsTheFallback) {
    Quat fallback = quatFromEuler({0, 33, 0});
    const std::vector<Vec3> bad{{0, 0, 0}, {1e-9f, 0, 0}, {NAN, 0, 1}};
    for (Vec3 d : bad) {
        Quat q = lookRotationOr(d, fallback);
        EXPECT_FALSE(std::isnan(q.w));
        EXPECT_NEAR(std::abs(glm::dot(q, fallback)), 1.0f, 1e-6);
    }
    Quat up = lookRotation({0, 1, 0});
    EXPECT_NEAR((up * kForward).y, 1.0f, 1e-5);
    Quat right = lookRotation({2, 0, 0});
    EXPECT_NEAR((right * kForward).x, 1.0f, 1e-6);
    EXPECT_NEAR((right * kUp).y, 1.0f, 1e-6);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(moveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vec3(1, 0, 0));
    Vec3 half = moveTowards({0, 0, 0}, {4, 0, 0}, 1.0f);
    EXPECT_NEAR(half.x, 1.0f, 1e-6);
}

}  // namespace
}  // namespace zf
