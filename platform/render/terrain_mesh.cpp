/*
 * Turns a square grid of height samples into one coloured, indexed mesh, and separately into a
 * list of index ranges with bounding boxes. Both functions walk the cells through the same
 * chunk-by-chunk helper, and that shared order is what makes a chunk's range point at its own
 * triangles. A change to the walk or to the indices written per cell must therefore reach both.
 */
#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <array>

#include "platform/physics/terrain.h"

namespace zf {
namespace {

// The height is a fraction of the full range. Stops must rise strictly, because terrainColor
// divides by the gap between neighbours.
struct ColorStop {
    float height;
    Vec3 color;
};

// Night-lit ground reads best with muted, dark colours; the bright end is bare rock.
constexpr std::array<ColorStop, 4> kTerrainColors{{
    {0.0f, {0.14f, 0.20f, 0.10f}},
    {0.35f, {0.22f, 0.27f, 0.13f}},
    {0.7f, {0.33f, 0.29f, 0.21f}},
    {1.0f, {0.50f, 0.50f, 0.48f}},
}};

// Calls `cell(x, z)` for every cell, chunk by chunk, and `chunkDone()` after each chunk.
template <typename Cell, typename Done>
void forEachCellByChunk(int samples, Cell&& cell, Done&& chunkDone) {
    const int cells = samples - 1;
    for (int cz = 0; cz < cells; cz += kTerrainChunkCells)
        for (int cx = 0; cx < cells; cx += kTerrainChunkCells) {
            // The last chunk of a row or column may be smaller: 10 cells in chunks of 4 would give
            // 4, 4 and 2.
            for (int z = cz; z < std::min(cz + kTerrainChunkCells, cells); ++z)
                for (int x = cx; x < std::min(cx + kTerrainChunkCells, cells); ++x) cell(x, z);
            chunkDone();
        }
}

}  // namespace

Vec4 terrainColor(float heightFraction) {
    const float h = std::clamp(heightFraction, 0.0f, 1.0f);
    for (std::size_t i = 1; i < kTerrainColors.size(); ++i) {
        const ColorStop& lo = kTerrainColors[i - 1];
        const ColorStop& hi = kTerrainColors[i];
        if (h <= hi.height) {
            // For example, 0.525 lies between the stops 0.35 and 0.7, so t is 0.175 / 0.35 = 0.5,
            // an even mix.
            const float t = (h - lo.height) / (hi.height - lo.height);
            return Vec4(glm::mix(lo.color, hi.color, t), 1.0f);
        }
    }
    // The clamp keeps h at or below the last stop, so only a NaN height gets here.
    return Vec4(kTerrainColors.back().color, 1.0f);
}

MeshData terrainMesh(const Terrain& terrain) {
    const int n = terrain.samplesPerSide();
    const Vec3 size = terrain.size;
    const float dx = size.x / static_cast<float>(n - 1);
    const float dz = size.z / static_cast<float>(n - 1);
    const auto metres = [&](int x, int z) {
        return terrain.heightAt(std::clamp(x, 0, n - 1), std::clamp(z, 0, n - 1)) * size.y;
    };
    MeshData m;
    m.vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // One-sided differences at the edges keep the border normals from tilting toward
            // samples that are not there.
            const int xl = std::max(x - 1, 0), xr = std::min(x + 1, n - 1);
            const int zd = std::max(z - 1, 0), zu = std::min(z + 1, n - 1);
            // Rise over run in metres: inner samples span two cells, edge samples one. A side of
            // zero length counts as level instead of dividing by zero.
            const float sx = dx > 0.0f ? (metres(xr, z) - metres(xl, z)) / (static_cast<float>(xr - xl) * dx) : 0.0f;
            const float sz = dz > 0.0f ? (metres(x, zu) - metres(x, zd)) / (static_cast<float>(zu - zd) * dz) : 0.0f;
            MeshVertex v;
            v.position = {static_cast<float>(x) * dx, metres(x, z), static_cast<float>(z) * dz};
            // A surface rising by sx per metre along x leans its normal toward -x: a slope of 0.5
            // gives (-0.5, 1, 0) before normalizing.
            v.normal = glm::normalize(Vec3(-sx, 1.0f, -sz));
            // Colour follows the raw fraction, not metres, so changing size.y leaves it alone.
            v.color = terrainColor(terrain.heightAt(x, z));
            m.vertices.push_back(v);
        }
    }
    // Matches the order the vertices were pushed in: x fastest, then z.
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * n + x); };
    if (n < 2) return m;
    m.indices.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) * 6);
    forEachCellByChunk(
        n,
        [&](int x, int z) {
            // Split from (x+1, z) to (x, z+1), wound to face up.
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m.indices.insert(m.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        },
        [] {});
    return m;
}

std::vector<TerrainChunk> terrainChunks(const Terrain& terrain) {
    const int n = terrain.samplesPerSide();
    std::vector<TerrainChunk> chunks;
    if (n < 2) return chunks;
    const Vec3 size = terrain.size;
    const float dx = size.x / static_cast<float>(n - 1), dz = size.z / static_cast<float>(n - 1);
    TerrainChunk chunk;
    bool empty = true;
    const auto take = [&](int x, int z) {
        const Vec3 p{static_cast<float>(x) * dx, terrain.heightAt(x, z) * size.y, static_cast<float>(z) * dz};
        // The first corner replaces the zeros, which would otherwise stretch the box to the
        // origin.
        chunk.low = empty ? p : glm::min(chunk.low, p);
        chunk.high = empty ? p : glm::max(chunk.high, p);
        empty = false;
    };
    forEachCellByChunk(
        n,
        [&](int x, int z) {
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) take(x + i, z + j);
            // Must equal the indices terrainMesh writes per cell: two triangles.
            chunk.indexCount += 6;
        },
        [&] {
            chunks.push_back(chunk);
            // The next range starts where this one ends: after 16 cells from index 0, at 96.
            chunk = TerrainChunk{chunk.firstIndex + chunk.indexCount, 0, Vec3(0.0f), Vec3(0.0f)};
            empty = true;
        });
    return chunks;
}

}  // namespace zf
