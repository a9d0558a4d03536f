/*
 * Checks the heights that RollingHills produces, once as written into a Terrain on the same object
 * and once straight from its fraction function, which needs no world. In both cases the values
 * must stay between 0 and 1. The last test covers the error logged when the object has no Terrain.
 */
#include "platform/kits/rolling_hills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/terrain.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

TEST(RollingHills, ShapesTheTerrainTheSameWayEachTime) {
    float first = 0.0f;
    // Each run builds a new world with the same seed, so an equal sample shows that nothing random
    // or left over enters the shape.
    for (int run = 0; run < 2; ++run) {
        test::TestWorld world;
        world.scene().beginConstruction();
        SceneObject& o = world.object("Terrain");
        auto& terrain = o.add<Terrain>();
        terrain.resolution = 17;
        terrain.size = {100.0f, 8.0f, 100.0f};
        auto& hills = o.add<RollingHills>();
        hills.seed = 3;
        world.scene().endConstruction();
        float lo = 1.0f, hi = 0.0f;
        for (int z = 0; z < 17; ++z)
            for (int x = 0; x < 17; ++x) {
                lo = std::min(lo, terrain.heightAt(x, z));
                hi = std::max(hi, terrain.heightAt(x, z));
            }
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
        EXPECT_GT(hi - lo, 0.3f) << "hills, not a plain";
        // Seventeen points over 100 m lie 6.25 m apart, so this place falls between points and the
        // sample depends on several heights.
        const float sample = terrain.sampleHeight({30.0f, 0.0f, 60.0f});
        if (run == 0) {
            first = sample;
        } else {
            EXPECT_FLOAT_EQ(sample, first);
        }
    }
}

// Each relief has its own shape under the waves: where it is low and where high, on a 200 m square.
TEST(RollingHills, EachReliefHasItsShape) {
    constexpr float kSize = 200.0f;
    auto at = [&](const RollingHills& h, float x, float z) { return h.fraction(x, z, kSize, kSize); };
    RollingHills bowl, hill, valley, terraces;
    bowl.relief = Relief::Bowl;
    hill.relief = Relief::Hill;
    valley.relief = Relief::Valley;
    terraces.relief = Relief::Terraces;
    // These three are judged by a few single points, so detail is kept low to let the relief
    // decide the height there.
    for (RollingHills* h : {&bowl, &hill, &valley}) h->detail = 0.1f;
    EXPECT_LT(at(bowl, 100, 100) + 0.5f, at(bowl, 5, 100)) << "a bowl: low middle, a rim of hills";
    EXPECT_GT(at(hill, 100, 100), at(hill, 5, 100) + 0.5f) << "a hill in the middle";
    EXPECT_LT(at(valley, 100, 10) + 0.5f, at(valley, 5, 10)) << "a valley floor along z between banks";
    EXPECT_NEAR(at(valley, 100, 10), at(valley, 100, 190), 0.1f) << "the floor runs the whole length";
    // Terraces: the height takes few values, the level treads of its steps.
    int treads = 0;
    for (float x = 0; x < kSize; x += 2.0f) {
        // Multiplying by the number of steps turns each tread's height into a whole number. Of the
        // 100 samples, evenly spread heights would come this close to one about 4 times, so more
        // than 20 means real treads.
        const float f = at(terraces, x, 50) * static_cast<float>(terraces.steps);
        if (std::abs(f - std::round(f)) < 0.02f) ++treads;
    }
    EXPECT_GT(treads, 20) << "most of the ground lies on level treads";
    RollingHills waves;
    for (const RollingHills* h : {&bowl, &hill, &valley, &terraces, &waves})
        for (float x = 0; x <= kSize; x += 25.0f) {
            EXPECT_GE(at(*h, x, x), 0.0f);
            EXPECT_LE(at(*h, x, x), 1.0f);
        }
}

TEST(RollingHills, WithoutATerrainItSaysSo) {
    // The capture has to exist before the component is added, because the error is logged without
    // any step.
    test::LogCapture logs;
    test::TestWorld world;
    world.object("Ground").add<RollingHills>();
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_EQ(logs.errors()[0], "RollingHills on 'Ground': no Terrain on the object");
}

}  // namespace
}  // namespace zf
