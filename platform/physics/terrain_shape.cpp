#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>

namespace zf {

TerrainShape::TerrainShape(int samplesPerSide, const float* heights, float minHeight, float maxHeight)
    : btHeightfieldTerrainShape(samplesPerSide, samplesPerSide, heights, minHeight, maxHeight, 1, false) {}

namespace {

// Widens the box a little along the ground, so that a shape within contact distance of a
// cell's edge still meets that cell's triangles.
constexpr btScalar kSlack = btScalar(0.1);

bool reaches(const btVector3* t, btScalar lo, btScalar hi) {
    return btMax(btMax(t[0].getY(), t[1].getY()), t[2].getY()) >= lo &&
           btMin(btMin(t[0].getY(), t[1].getY()), t[2].getY()) <= hi;
}

}  // namespace

void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    const btVector3 slack(kSlack, 0, kSlack);
    int x0, x1, z0, z1;
    if (!cellsUnder(aabbMin - slack, aabbMax + slack, x0, x1, z0, z1)) return;
    const btScalar lo = aabbMin.getY(), hi = aabbMax.getY();
    btVector3 t[3];
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // A callback may write into the corners it is given: each triangle gets fresh ones.
            t[0] = vertex(x, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z);
            if (reaches(t, lo, hi)) callback->processTriangle(t, 2 * x, z);
            t[0] = vertex(x + 1, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z + 1);
            if (reaches(t, lo, hi)) callback->processTriangle(t, 2 * x + 1, z);
        }
}

bool TerrainShape::cellsUnder(const btVector3& lo, const btVector3& hi, int& x0, int& x1, int& z0, int& z1) const {
    const int cells = m_heightStickWidth - 1;
    const btScalar gx0 = gridX(lo.getX()), gx1 = gridX(hi.getX());
    const btScalar gz0 = gridZ(lo.getZ()), gz1 = gridZ(hi.getZ());
    // NaN bounds fail these tests too.
    if (!(gx1 >= 0 && gz1 >= 0 && gx0 <= static_cast<btScalar>(cells) && gz0 <= static_cast<btScalar>(cells))) return false;
    x0 = std::clamp(static_cast<int>(std::floor(gx0)), 0, cells - 1);
    x1 = std::clamp(static_cast<int>(std::floor(gx1)), 0, cells - 1);
    z0 = std::clamp(static_cast<int>(std::floor(gz0)), 0, cells - 1);
    z1 = std::clamp(static_cast<int>(std::floor(gz1)), 0, cells - 1);
    return true;
}

}  // namespace zf
