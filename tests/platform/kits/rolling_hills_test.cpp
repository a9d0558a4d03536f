#include "platform/kits/rolling_hills.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/terrain.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

TEST(RollingHills, ShapesTheTerrainTheSameWayEachTime) {
    float first = 0.0f;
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
        const float sample = terrain.sampleHeight({30.0f, 0.0f, 60.0f});
        if (run == 0) {
            first = sample;
        } else {
            EXPECT_FLOAT_EQ(sample, first);
        }
    }
}

TEST(RollingHills, WithoutATerrainItSaysSo) {
    test::LogCapture logs;
    test::TestWorld world;
    world.object("Ground").add<RollingHills>();
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_EQ(logs.errors()[0], "RollingHills on 'Ground': no Terrain on the object");
}

}  // namespace
}  // namespace zf
