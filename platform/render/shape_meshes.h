#pragma once
#include "platform/render/mesh_data.h"
#include "platform/render/shape_kind.h"

// Meshes of the primitive solids, centred on the origin, with outward unit normals and white
// vertex colours. Sides of zero give flat but valid meshes; negative sides are taken as positive.
namespace zf {

// Quality of the round solids: segments around the y axis, and rings from pole to pole.
inline constexpr int kRoundSegments = 24;
inline constexpr int kSphereRings = 16;
inline constexpr int kCapRings = 8;  // rings in each capsule half-sphere

// How finely a round solid is cut; the defaults are the full quality above. Far and small
// things are drawn coarser: a software rasteriser pays for every vertex.
struct MeshDetail {
    int segments = kRoundSegments;
    int sphereRings = kSphereRings;
    int capRings = kCapRings;
};

// Six faces with their own corners (4 each), so edges stay sharp.
MeshData boxMesh(Vec3 size);
// An ellipsoid with diameters `size`.
MeshData sphereMesh(Vec3 size, MeshDetail detail = {});
// A tube with diameters size.x and size.z, height size.y, and two flat caps.
MeshData cylinderMesh(Vec3 size, MeshDetail detail = {});
// A capsule along y: `size.y` end to end (caps included), radius half the larger of size.x and
// size.z. A height below two radii makes a sphere of that radius (as the capsule collider does).
MeshData capsuleMesh(Vec3 size, MeshDetail detail = {});
// A flat square in the x-z plane, facing +y, size.x by size.z (size.y is ignored).
MeshData planeMesh(Vec3 size);

// The mesh of any kind.
MeshData shapeMesh(ShapeKind kind, Vec3 size, MeshDetail detail = {});

}  // namespace zf
