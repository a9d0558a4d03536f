#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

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

// A capsule swept over the terrain (the capsule mover's casts): the ends of its core at the
// start and the end of the sweep, in the terrain's space. Its distance from any plane changes
// linearly along the core and along the sweep, so if all four ends stay farther than the reach
// on one side of a triangle's plane, the sweep cannot touch that triangle, and the costly
// cast against it is skipped.
struct SweptCapsule {
    btVector3 ends[4];
    btScalar reach = 0;

    bool misses(const btVector3* t) const {
        btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
        const btScalar area = n.length();
        if (!(area > btScalar(1e-12))) return false;
        n /= area;
        bool above = true, below = true;
        for (const btVector3& e : ends) {
            const btScalar d = n.dot(e - t[0]);
            above = above && d > reach;
            below = below && d < -reach;
        }
        return above || below;
    }
};

bool sweptCapsule(const btTriangleCallback* callback, btScalar triangleMargin, SweptCapsule& out) {
    const auto* cast = dynamic_cast<const btTriangleConvexcastCallback*>(callback);
    if (!cast) return false;
    const auto* capsule = dynamic_cast<const btCapsuleShape*>(cast->m_convexShape);
    if (!capsule) return false;
    const btTransform toTerrain = cast->m_triangleToWorld.inverse();
    const int up = capsule->getUpAxis();
    int i = 0;
    for (const btTransform* pose : {&cast->m_convexShapeFrom, &cast->m_convexShapeTo}) {
        const btTransform local = toTerrain * *pose;
        const btVector3 axis = local.getBasis().getColumn(up) * capsule->getHalfHeight();
        out.ends[i++] = local.getOrigin() + axis;
        out.ends[i++] = local.getOrigin() - axis;
    }
    // A generous slack over the cast's own tolerances.
    out.reach = capsule->getRadius() + triangleMargin + btScalar(0.05);
    return true;
}

}  // namespace

void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    const btVector3 slack(kSlack, 0, kSlack);
    int x0, x1, z0, z1;
    if (!cellsUnder(aabbMin - slack, aabbMax + slack, x0, x1, z0, z1)) return;
    const btScalar lo = aabbMin.getY(), hi = aabbMax.getY();
    SweptCapsule swept;
    const bool sweep = sweptCapsule(callback, getMargin(), swept);
    auto wanted = [&](const btVector3* t) { return reaches(t, lo, hi) && !(sweep && swept.misses(t)); };
    btVector3 t[3];
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // A callback may write into the corners it is given: each triangle gets fresh ones.
            t[0] = vertex(x, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z);
            if (wanted(t)) callback->processTriangle(t, 2 * x, z);
            t[0] = vertex(x + 1, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z + 1);
            if (wanted(t)) callback->processTriangle(t, 2 * x + 1, z);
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
