#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/segment_triangle.h"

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

// A capsule swept over the terrain (the capsule mover's casts), in the terrain's space: the ends
// of its core at the start, the motion, and the reach of its surface. Its distance from a plane
// changes linearly along the core and along the sweep, so a triangle whose plane all four ends
// (start and end of the sweep) stay beyond the reach of, on one side, cannot be touched. A
// sweep without turning is cast here, from the closest points of core and triangle, the way
// Bullet's continuous cast advances (to within a millimetre, never past the first touch, no hit
// when not closing in at the start); a turning one is left to Bullet's cast.
struct SweptCapsule {
    btTriangleConvexcastCallback* cast = nullptr;
    btVector3 ends[4];
    btVector3 motion{0, 0, 0};
    btScalar radius = 0;
    btScalar reach = 0;
    bool turning = false;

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

    // The gap between the capsule's surface and the triangle with the capsule moved on by
    // `lambda`, the way out of the triangle, and the triangle's closest point.
    btScalar gap(const btVector3* t, const btVector3& n, btScalar lambda, btVector3& normal, btVector3& onTriangle) const {
        const btVector3 p = ends[0] + motion * lambda, q = ends[1] + motion * lambda;
        const SegmentTriangleClosest c = closestSegmentTriangle(p, q, t[0], t[1], t[2], n);
        onTriangle = c.onTriangle;
        if (c.crossing) {
            const btScalar sp = n.dot(p - t[0]), sq = n.dot(q - t[0]);
            const btScalar deeper = btMin(sp, sq);
            normal = deeper <= 0 ? n : -n;
            return -btFabs(deeper) - radius;
        }
        const btScalar distance = btSqrt(c.distanceSquared);
        normal = distance > btScalar(1e-6) ? (c.onSegment - c.onTriangle) / distance
                                           : (n.dot(p - t[0]) >= 0 ? n : -n);
        return distance - radius;
    }

    void castAgainst(const btVector3* t, int part, int index) const {
        btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
        const btScalar area = n.length();
        if (!(area > btScalar(1e-12))) return;
        n /= area;
        constexpr btScalar kTouch = btScalar(0.001);
        btVector3 normal, onTriangle;
        btScalar lambda = 0, last = 0;
        btScalar distance = gap(t, n, lambda, normal, onTriangle);
        for (int step = 0;; ++step) {
            const btScalar closing = -motion.dot(normal);
            if (closing <= SIMD_EPSILON) return;
            if (distance <= kTouch) break;
            lambda += distance / closing;
            if (lambda > btScalar(1) || lambda <= last || step >= 64) return;
            last = lambda;
            distance = gap(t, n, lambda, normal, onTriangle);
        }
        if (lambda >= cast->m_hitFraction) return;
        const btMatrix3x3& basis = cast->m_triangleToWorld.getBasis();
        cast->reportHit((basis * normal).normalized(), cast->m_triangleToWorld * onTriangle, lambda, part, index);
    }
};

bool sweptCapsule(btTriangleCallback* callback, btScalar triangleMargin, SweptCapsule& out) {
    auto* cast = dynamic_cast<btTriangleConvexcastCallback*>(callback);
    if (!cast) return false;
    const auto* capsule = dynamic_cast<const btCapsuleShape*>(cast->m_convexShape);
    if (!capsule) return false;
    out.cast = cast;
    const btTransform toTerrain = cast->m_triangleToWorld.inverse();
    const int up = capsule->getUpAxis();
    int i = 0;
    for (const btTransform* pose : {&cast->m_convexShapeFrom, &cast->m_convexShapeTo}) {
        const btTransform local = toTerrain * *pose;
        const btVector3 axis = local.getBasis().getColumn(up) * capsule->getHalfHeight();
        out.ends[i++] = local.getOrigin() + axis;
        out.ends[i++] = local.getOrigin() - axis;
    }
    out.motion = out.ends[2] - out.ends[0];
    out.turning = !(cast->m_convexShapeFrom.getBasis() == cast->m_convexShapeTo.getBasis());
    out.radius = capsule->getRadius() + triangleMargin;
    // A generous slack over the cast's own tolerances.
    out.reach = out.radius + btScalar(0.05);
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
    auto process = [&](btVector3* t, int part, int index) {
        if (sweep && !swept.turning) {
            swept.castAgainst(t, part, index);
        } else {
            callback->processTriangle(t, part, index);
        }
    };
    btVector3 t[3];
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // A callback may write into the corners it is given: each triangle gets fresh ones.
            t[0] = vertex(x, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z);
            if (wanted(t)) process(t, 2 * x, z);
            t[0] = vertex(x + 1, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z + 1);
            if (wanted(t)) process(t, 2 * x + 1, z);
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
