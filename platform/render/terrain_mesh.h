#pragma once
#include "platform/render/mesh_data.h"

namespace zf {

class Terrain;

// Cells a side of one chunk: the part of the terrain that is culled and lit as one. Small, so
// that a lamp's pool of light puts its point lighting on few chunks beside it.
inline constexpr int kTerrainChunkCells = 4;

// A square of up to kTerrainChunkCells cells a side: its triangles are the indices
// [firstIndex, firstIndex + indexCount) of terrainMesh, inside the box low..high (relative to
// the terrain's corner, as the mesh).
struct TerrainChunk {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    Vec3 low{0.0f};
    Vec3 high{0.0f};
};

// The terrain's surface as triangles, relative to its corner (the object's position): one vertex
// per sample, cells split along the same diagonal as the collider's, normals from the slope and
// vertex colours from the height (damp grass low, bare earth, grey rock high). The triangles come
// chunk by chunk, in the order of terrainChunks.
MeshData terrainMesh(const Terrain& terrain);
// The chunks of terrainMesh(terrain), row by row; together they hold every triangle once.
std::vector<TerrainChunk> terrainChunks(const Terrain& terrain);

// The colour of a height fraction 0..1 (clamped), by the terrain's colour table.
Vec4 terrainColor(float heightFraction);

}  // namespace zf
