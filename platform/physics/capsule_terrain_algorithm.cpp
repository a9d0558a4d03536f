/*
 * Collides a capsule with terrain by testing the capsule's core segment against the triangles of
 * the grid cells its reach box covers. The create function picks this algorithm or the fallback
 * for a pair. The constructor then takes a contact manifold from the dispatcher, and the object
 * keeps it until its destructor hands it back. Each processCollision call adds points to that same
 * manifold and has Bullet refresh the ones it holds. The swapped flag, fixed at creation, tells
 * which of the two bodies is the capsule.
 */
#include "platform/physics/capsule_terrain_algorithm.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/segment_triangle.h"
#include "platform/physics/terrain_shape.h"

namespace zf {
namespace {

// Gives null for any shape other than a TerrainShape, which is how the create function tells its
// own pairs from the rest.
const TerrainShape* terrainOf(const btCollisionObjectWrapper* wrap) {
    return dynamic_cast<const TerrainShape*>(wrap->getCollisionShape());
}

}  // namespace

btCollisionAlgorithm* CapsuleTerrainAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The bodies go on in the order they came, so the fallback must be set and must be made for
    // the same order as this one.
    if (!terrainOf(m_swapped ? body0 : body1)) return fallback->CreateCollisionAlgorithm(ci, body0, body1);
    // Bullet gives algorithms back through the dispatcher, so the memory has to come from there
    // and not from plain new.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTerrainAlgorithm));
    return new (memory) CapsuleTerrainAlgorithm(ci, body0, body1, m_swapped);
}

CapsuleTerrainAlgorithm::CapsuleTerrainAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* terrain = swapped ? body0 : body1;
    // The capsule is body 0 of the manifold, as in Bullet's convex-against-concave pass.
    manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), terrain->getCollisionObject());
}

CapsuleTerrainAlgorithm::~CapsuleTerrainAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleTerrainAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleTerrainAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terrainWrap = swapped_ ? body0 : body1;
    // Neither cast is checked: the create function has tested the terrain, while the capsule
    // relies on this being registered for capsule pairs only.
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* terrain = static_cast<const TerrainShape*>(terrainWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    // Everything happens in the terrain's own space, where its grid is axis-aligned.
    const btTransform& terrainToWorld = terrainWrap->getWorldTransform();
    // Both transforms are rigid, so distances measured in terrain space hold in the world and
    // depths need no conversion later.
    const btTransform capsuleInTerrain = terrainToWorld.inverseTimes(capsuleWrap->getWorldTransform());
    const int up = capsule->getUpAxis();
    const btVector3 axis = capsuleInTerrain.getBasis().getColumn(up) * capsule->getHalfHeight();
    const btVector3 p = capsuleInTerrain.getOrigin() + axis;
    const btVector3 q = capsuleInTerrain.getOrigin() - axis;
    // The terrain's margin counts as part of the radius, so the tests below can treat triangles as
    // bare surfaces. With radius 0.4, margin 0.1 and threshold 0.02, reach is 0.52.
    const btScalar radius = capsule->getRadius() + terrain->getMargin();
    // Overlap tests may ask for points a given distance apart as well.
    const btScalar threshold = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    const btScalar reach = radius + threshold;
    btVector3 lo = p, hi = p;
    lo.setMin(q);
    hi.setMax(q);
    lo -= btVector3(reach, reach, reach);
    hi += btVector3(reach, reach, reach);

    int x0, x1, z0, z1;
    if (terrain->cellsUnder(lo, hi, x0, x1, z0, z1)) {
        const bool terrainIsA = result->getBody0Internal() == terrainWrap->getCollisionObject();
        const btMatrix3x3& toWorld = terrainToWorld.getBasis();
        // The reach box in grid units: a triangle on the far side of its cell's diagonal from
        // the whole box is out of reach.
        const btScalar gx0 = terrain->gridX(lo.getX()), gx1 = terrain->gridX(hi.getX());
        const btScalar gz0 = terrain->gridZ(lo.getZ()), gz1 = terrain->gridZ(hi.getZ());
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Within a cell the diagonal is where the two grid fractions add up to 1. For cell
                // (3, 5) and a box starting at (3.7, 5.6), nearest is 1.3, so the first triangle
                // is skipped; the second is skipped when farthest is below 1.
                const btScalar nearest = gx0 + gz0 - static_cast<btScalar>(x + z);
                const btScalar farthest = gx1 + gz1 - static_cast<btScalar>(x + z);
                const btVector3 v00 = terrain->vertex(x, z), v10 = terrain->vertex(x + 1, z);
                const btVector3 v01 = terrain->vertex(x, z + 1), v11 = terrain->vertex(x + 1, z + 1);
                // The cell's two triangles, split and numbered as Bullet's heightfield does.
                const btVector3* triangles[2][3] = {{&v00, &v01, &v10}, {&v10, &v01, &v11}};
                for (int half = 0; half < 2; ++half) {
                    if (half == 0 ? nearest > btScalar(1) : farthest < btScalar(1)) continue;
                    const btVector3& a = *triangles[half][0];
                    const btVector3& b = *triangles[half][1];
                    const btVector3& c = *triangles[half][2];
                    // Skip triangles entirely above or below the capsule's reach.
                    if (btMin(btMin(a.getY(), b.getY()), c.getY()) > hi.getY() ||
                        btMax(btMax(a.getY(), b.getY()), c.getY()) < lo.getY())
                        continue;
                    btVector3 n = (b - a).cross(c - a);
                    const btScalar area = n.length();
                    // A triangle with no area has no normal to divide out. Written as a negated
                    // comparison, the test also drops a NaN length.
                    if (!(area > btScalar(1e-12))) continue;
                    n /= area;
                    // Both ends of the core farther from the plane than the reach, on one side.
                    const btScalar sp = n.dot(p - a), sq = n.dot(q - a);
                    if ((sp > reach && sq > reach) || (sp < -reach && sq < -reach)) continue;
                    const SegmentTriangleClosest closest = closestSegmentTriangle(p, q, a, b, c, n);
                    btVector3 normal;
                    btVector3 onTriangle = closest.onTriangle;
                    btScalar depth;
                    if (closest.crossing) {
                        // The core passes through the ground: out along the face, from the end
                        // that is deeper below it.
                        const bool pDeeper = sp < sq;
                        // With sp = -0.3, sq = 0.5 and radius 0.5, p is the deeper end: the normal
                        // is n, the point is p moved 0.3 along n onto the plane, and the depth is
                        // -0.8.
                        const btScalar s = pDeeper ? sp : sq;
                        normal = s <= 0 ? n : -n;
                        onTriangle = (pDeeper ? p : q) - n * s;
                        depth = -btFabs(s) - radius;
                    } else {
                        const btScalar distance = btSqrt(closest.distanceSquared);
                        depth = distance - radius;
                        // A small gap still makes a contact with positive depth: at radius 0.5 and
                        // threshold 0.02, a distance of 0.51 is kept and 0.53 is not.
                        if (depth > threshold) continue;
                        // When the core touches the triangle the difference has no usable
                        // direction, so the face normal on p's side stands in.
                        normal = distance > btScalar(1e-6) ? (closest.onSegment - closest.onTriangle) / distance
                                                           : (sp >= 0 ? n : -n);
                    }
                    // Depth was measured with the margin inside the radius, so the point moves out
                    // by the same margin to agree with it.
                    onTriangle += normal * terrain->getMargin();
                    // Column and half share one number, so part and z together name a single
                    // triangle: x = 7 with half = 1 gives 15.
                    const int part = 2 * x + half;
                    if (terrainIsA) {
                        result->setShapeIdentifiersA(part, z);
                    } else {
                        result->setShapeIdentifiersB(part, z);
                    }
                    // Bullet expects a normal pointing toward the first body of the manifold, here
                    // the capsule, and a point on the second, the terrain. A normal only turns; a
                    // point also shifts.
                    result->addContactPoint(toWorld * normal, terrainToWorld * onTriangle, depth);
                }
            }
        }
    }
    // Runs even when no cell was under the capsule, so points left from earlier steps are dropped
    // once it has moved away.
    result->refreshContactPoints();
}

}  // namespace zf
