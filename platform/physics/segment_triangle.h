#pragma once
// Internal to platform/physics.
#include <LinearMath/btVector3.h>

namespace zf {

// The closest points of a segment and a triangle.
struct SegmentTriangleClosest {
    btVector3 onSegment;
    btVector3 onTriangle;
    btScalar distanceSquared;
    // The segment passes through the triangle (distance 0).
    bool crossing;
};

// Closest points of segment [p, q] and triangle (a, b, c); the triangle may not be degenerate
// (its normal `n`, of unit length, is given).
SegmentTriangleClosest closestSegmentTriangle(const btVector3& p, const btVector3& q, const btVector3& a,
                                              const btVector3& b, const btVector3& c, const btVector3& n);

// The point of triangle (a, b, c) closest to `p`.
btVector3 closestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);

}  // namespace zf
