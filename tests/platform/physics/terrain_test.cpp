/*
 * Checks a terrain's sampled heights against its grid samples, against the triangles between them
 * and against what downward rays hit on its collider. The fixture builds the ground afresh for
 * each test, and world() turns grid coordinates into the positions that the tests sample. The
 * later tests change that state: they replace the heights, offer bad ones, or switch terrains off
 * and on, then look at what the terrain, the physics scene or the log reports.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "tests/platform/physics/physics_test_scene.h"
#include "tests/support/log_capture.h"

namespace zf::test {
namespace {

// A 5 × 5 terrain over 40 × 40 m (10 m cells) with its corner at (100, 2, -50), 30 m tall,
// made solid by a TerrainCollider.
class TerrainTest : public PhysicsTestScene, public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& o = object("ground");
        o.setPosition({100, 2, -50});
        terrain = &o.add<Terrain>();
        terrain->size = {40, 30, 40};
        std::vector<float> h(25);
        // Rows run along x, so sample (x, z) is at z * 5 + x. Neighbours along x or z always
        // differ, so reading the wrong one shows: (1, 2) holds 13 % 10 / 10 = 0.3, a world height
        // of 2 + 30 * 0.3 = 11.
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x) h[z * 5 + x] = static_cast<float>((x * 7 + z * 3) % 10) / 10.0f;
        terrain->setHeights(5, h);
        o.add<TerrainCollider>();
    }
    // Grid to world: (1, 1) becomes (110, 0, -40). Fractions fall inside cells, and values below 0
    // or above 4 lie off the terrain. The y of 0 is only a filler.
    Vec3 world(float gx, float gz) const { return {100 + gx * 10, 0, -50 + gz * 10}; }
    Terrain* terrain = nullptr;
};

TEST_F(TerrainTest, GridPointsGiveTheirSamples) {
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(z));
            EXPECT_NEAR(terrain->sampleHeight(world(x, z)), 2 + 30 * terrain->heightAt(x, z), 1e-4f);
        }
}

TEST_F(TerrainTest, BetweenGridPointsHeightsFollowTheTriangles) {
    // The expected world height of a sample. In the cell at (1, 1) the split diagonal joins 0.7
    // and 0.3, whose midpoint is 2 + 30 * 0.5 = 17; the other diagonal joins two zeros and would
    // give 2, so a cell split the wrong way fails.
    auto h = [&](int x, int z) { return 2 + 30 * terrain->heightAt(x, z); };
    // Halfway along an edge: the mean of its ends.
    EXPECT_NEAR(terrain->sampleHeight(world(1.5f, 2)), (h(1, 2) + h(2, 2)) / 2, 1e-4f);
    EXPECT_NEAR(terrain->sampleHeight(world(3, 0.5f)), (h(3, 0) + h(3, 1)) / 2, 1e-4f);
    // Cells split along the diagonal from (x+1, z) to (x, z+1): its midpoint is the mean of those.
    EXPECT_NEAR(terrain->sampleHeight(world(1.5f, 1.5f)), (h(2, 1) + h(1, 2)) / 2, 1e-4f);
    // A quarter in from the (x, z) corner lies in that corner's triangle.
    EXPECT_NEAR(terrain->sampleHeight(world(1.25f, 1.25f)),
                h(1, 1) + 0.25f * (h(2, 1) - h(1, 1)) + 0.25f * (h(1, 2) - h(1, 1)), 1e-4f);
    // Off the grid: the nearest edge.
    EXPECT_NEAR(terrain->sampleHeight(world(-3, 2)), h(0, 2), 1e-4f);
    EXPECT_NEAR(terrain->sampleHeight(world(9, 9)), h(4, 4), 1e-4f);
}

TEST_F(TerrainTest, SampledHeightsMatchWhatRaysHit) {
    // Both loops stay below 4, the last grid line, so each ray has ground under it. The uneven
    // steps spread the points over both triangles of the cells.
    for (float gx = 0.1f; gx < 4.0f; gx += 0.37f)
        for (float gz = 0.05f; gz < 4.0f; gz += 0.41f) {
            Vec3 p = world(gx, gz);
            RayHit hit;
            ASSERT_TRUE(physics().rayCast({p.x, 100, p.z}, {0, -1, 0}, 200.0f, kAllLayers, hit));
            EXPECT_NEAR(hit.point.y, terrain->sampleHeight(p), 2e-3f) << gx << "," << gz;
        }
}

TEST_F(TerrainTest, NewHeightsReachTheColliderAtTheNextStep) {
    // Two samples a side make one flat 40 m cell at 2 + 30 * 1 = 32. The old sample under the ray
    // was 0, height 2, so a collider still holding the old grid is told apart.
    terrain->setHeights(2, {1, 1, 1, 1});
    steps(1);
    RayHit hit;
    ASSERT_TRUE(physics().rayCast({110, 100, -40}, {0, -1, 0}, 200.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 32.0f, 1e-3f);
    EXPECT_NEAR(terrain->sampleHeight({110, 0, -40}), 32.0f, 1e-4f);
}

struct BadHeights {
    std::string name;
    int resolution;
    std::vector<float> heights;
    std::string message;
};

TEST_F(TerrainTest, BadHeightsAreRefusedAndTheOldOnesKept) {
    // Each case breaks one rule only: the single height is the right count for resolution 1, and
    // the four heights with a NaN are right for resolution 2. Indices in messages count from 0.
    const std::vector<BadHeights> cases{
        {"too few", 3, std::vector<float>(8, 0.5f), "8 heights for a resolution of 3, expected 9"},
        {"resolution 1", 1, {0.5f}, "resolution is 1, must be at least 2"},
        {"not a number", 2, {0, 0, std::numeric_limits<float>::quiet_NaN(), 0}, "height 2 is not a finite number"},
    };
    for (const BadHeights& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t version = terrain->version();
        float before = terrain->sampleHeight(world(1, 1));
        try {
            terrain->setHeights(c.resolution, c.heights);
            // A non-fatal failure, so the checks below still run and show what the accepted call
            // changed.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Terrain on 'ground': " + c.message);
        }
        EXPECT_EQ(terrain->version(), version);
        EXPECT_EQ(terrain->resolution, 5);
        EXPECT_EQ(terrain->sampleHeight(world(1, 1)), before);
    }
}

TEST_F(TerrainTest, TheActiveTerrainIsTheFirstLiveOne) {
    EXPECT_EQ(Terrain::active(scene()), terrain);
    SceneObject& second = object("second");
    Terrain& other = second.add<Terrain>();
    EXPECT_EQ(Terrain::active(scene()), terrain);
    // The two ways of not being live are tried in turn: an inactive object here, a disabled
    // component below. With both terrains out, the answer is null.
    terrain->object().setActive(false);
    EXPECT_EQ(Terrain::active(scene()), &other);
    other.setEnabled(false);
    EXPECT_EQ(Terrain::active(scene()), nullptr);
    terrain->object().setActive(true);
    EXPECT_EQ(Terrain::active(scene()), terrain);
}

TEST_F(TerrainTest, ATerrainColliderWithoutTerrainSaysSoAndHasNoShape) {
    LogCapture logs;
    object("lonely").add<TerrainCollider>();
    RayHit hit;
    // The ground spans x from 100 to 140, so this ray at x = 0 cannot hit it by mistake.
    EXPECT_FALSE(physics().rayCast({0, 100, 0}, {0, -1, 0}, 200.0f, kAllLayers, hit));
    // Several steps, yet one message is expected in all: the error must not repeat with every
    // step.
    steps(3);
    EXPECT_EQ(logs.errors(),
              std::vector<std::string>{"TerrainCollider on 'lonely' needs a Terrain on the same object; it has no shape"});
}

}  // namespace
}  // namespace zf::test
