#include "platform/render/terrain_mesh.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/terrain.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// A 3 × 3 grid, 20 m by 10 m, up to 4 m high, with a ridge along x = 1.
class TerrainMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& o = world.object("ground");
        o.setPosition({-10.0f, 2.0f, -5.0f});
        terrain = &o.add<Terrain>();
        terrain->size = {20.0f, 4.0f, 10.0f};
        terrain->setHeights(3, {0, 1, 0,  //
                                0, 1, 0,  //
                                0, 0.5f, 0});
    }
    test::TestWorld world;
    Terrain* terrain{};
};

TEST_F(TerrainMeshTest, OneVertexPerSampleAtItsHeightFromTheCorner) {
    const MeshData m = terrainMesh(*terrain);
    ASSERT_EQ(m.vertices.size(), 9u);
    EXPECT_EQ(m.triangleCount(), 8u);
    struct Case {
        int x, z;
        Vec3 position;
    };
    for (const Case& c : std::vector<Case>{{0, 0, {0, 0, 0}}, {1, 0, {10, 4, 0}}, {1, 2, {10, 2, 10}}, {2, 2, {20, 0, 10}}}) {
        const Vec3 p = m.vertices[static_cast<std::size_t>(c.z * 3 + c.x)].position;
        EXPECT_NEAR(glm::distance(p, c.position), 0.0f, 1e-5f) << c.x << "," << c.z;
    }
}

TEST_F(TerrainMeshTest, NormalsLeanDownhillAndTrianglesFaceUp) {
    const MeshData m = terrainMesh(*terrain);
    for (const MeshVertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    // West of the ridge the ground falls toward -x, so the normal leans that way; east, the other.
    EXPECT_LT(m.vertices[0].normal.x, -0.1f);
    EXPECT_GT(m.vertices[2].normal.x, 0.1f);
    EXPECT_NEAR(m.vertices[4].normal.x, 0.0f, 1e-5f) << "the ridge top is level across";
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
    }
}

// The height of the drawn surface above a point (x, z) relative to the corner, from whichever
// triangle holds it; nullopt off the mesh.
std::optional<float> drawnHeight(const MeshData& m, float x, float z) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
        const float wc = 1.0f - wa - wb;
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * a.y + wb * b.y + wc * c.y;
    }
    return std::nullopt;
}

// The mesh must split cells as the collider does, or shots and feet disagree with what is seen.
// The probes lie where the two possible diagonals give different heights.
TEST_F(TerrainMeshTest, TheDrawnSurfaceIsTheSurfaceTheColliderSamples) {
    const MeshData m = terrainMesh(*terrain);
    const Vec3 corner = terrain->object().position();
    for (Vec2 local : {Vec2(15.0f, 7.0f), Vec2(12.0f, 9.0f), Vec2(3.0f, 1.0f), Vec2(18.0f, 3.0f), Vec2(10.0f, 5.0f)}) {
        const auto drawn = drawnHeight(m, local.x, local.y);
        ASSERT_TRUE(drawn) << local.x << "," << local.y;
        const float sampled = terrain->sampleHeight(corner + Vec3(local.x, 0.0f, local.y));
        EXPECT_NEAR(*drawn + corner.y, sampled, 1e-4f) << local.x << "," << local.y;
    }
}

// Every triangle is drawn by exactly one chunk, and lies inside that chunk's box: a triangle
// left out is a hole in the ground, one outside its box is culled while it is in view.
TEST(TerrainChunksTest, TheChunksHoldEveryTriangleOnceInsideTheirBoxes) {
    for (int resolution : {2, 9, 10, 33}) {
        SCOPED_TRACE(resolution);
        test::TestWorld world;
        Terrain& t = world.object("hills").add<Terrain>();
        t.resolution = resolution;
        t.size = {64.0f, 10.0f, 32.0f};
        std::vector<float> heights(static_cast<std::size_t>(resolution * resolution));
        for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>((i * 7) % 11) / 10.0f;
        t.setHeights(resolution, heights);
        const MeshData m = terrainMesh(t);
        const std::vector<TerrainChunk> chunks = terrainChunks(t);
        const int perSide = (resolution - 1 + kTerrainChunkCells - 1) / kTerrainChunkCells;
        ASSERT_EQ(chunks.size(), static_cast<std::size_t>(perSide * perSide));
        std::size_t next = 0;
        for (const TerrainChunk& c : chunks) {
            EXPECT_EQ(c.firstIndex, next) << "chunks follow each other";
            next += c.indexCount;
            for (std::size_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                const Vec3 p = m.vertices[m.indices[i]].position;
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, c.low - 1e-4f)) && glm::all(glm::lessThanEqual(p, c.high + 1e-4f)))
                    << "index " << i;
            }
        }
        EXPECT_EQ(next, m.indices.size());
    }
}

TEST(TerrainColorTest, ColoursGoFromDarkLowToLightHighAndClamp) {
    const Vec4 low = terrainColor(0.0f), mid = terrainColor(0.5f), high = terrainColor(1.0f);
    const auto brightness = [](Vec4 c) { return c.x + c.y + c.z; };
    EXPECT_LT(brightness(low), brightness(mid));
    EXPECT_LT(brightness(mid), brightness(high));
    EXPECT_EQ(terrainColor(-3.0f), low);
    EXPECT_EQ(terrainColor(7.0f), high);
    EXPECT_EQ(high.w, 1.0f);
}

TEST(TerrainMeshFlatTest, AFreshTerrainIsAFlatGridOfItsResolution) {
    test::TestWorld world;
    Terrain& t = world.object("flat").add<Terrain>();
    t.resolution = 5;
    t.size = {8.0f, 3.0f, 8.0f};
    const MeshData m = terrainMesh(t);
    EXPECT_EQ(m.vertices.size(), 25u);
    EXPECT_EQ(m.triangleCount(), 32u);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_EQ(v.position.y, 0.0f);
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
    }
}

}  // namespace
}  // namespace zf
