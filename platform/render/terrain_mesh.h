#pragma once
#include "platform/render/mesh_data.h"

namespace zf {

class Terrain;

// The terrain's surface as triangles, relative to its corner (the object's position): one vertex
// per sample, cells split along the same diagonal as the collider's, normals from the slope and
// vertex colours from the height (damp grass low, bare earth, grey rock high).
MeshData terrainMesh(const Terrain& terrain);

// The colour of a height fraction 0..1 (clamped), by the terrain's colour table.
Vec4 terrainColor(float heightFraction);

}  // namespace zf
