#include "platform/physics/segment_triangle.h"

#include <algorithm>

namespace zf {
namespace {

constexpr btScalar kTiny = btScalar(1e-12);

// Closest points of segments [p1, q1] and [p2, q2] (Ericson, Real-Time Collision Detection 5.1.9).
void closestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                           btVector3& c1, btVector3& c2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        // Both are points.
    } else if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

}  // namespace

// Ericson 5.1.5: by the Voronoi regions of the triangle's corners, edges and face.
btVector3 closestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

SegmentTriangleClosest closestSegmentTriangle(const btVector3& p, const btVector3& q, const btVector3& a,
                                              const btVector3& b, const btVector3& c, const btVector3& n) {
    const btScalar sp = n.dot(p - a), sq = n.dot(q - a);
    if ((sp <= 0) != (sq <= 0)) {
        // The segment crosses the triangle's plane: at a point inside it, the two touch.
        const btVector3 x = p + (q - p) * (sp / (sp - sq));
        const btVector3 onTri = closestPointOnTriangle(x, a, b, c);
        if ((onTri - x).length2() <= btScalar(1e-10)) return {x, onTri, 0, true};
    }
    // Otherwise the closest pair has an end of the segment or an edge of the triangle in it.
    const btVector3 onP = closestPointOnTriangle(p, a, b, c), onQ = closestPointOnTriangle(q, a, b, c);
    const btScalar dp = (p - onP).length2(), dq = (q - onQ).length2();
    // Both ends straight above (or below) the face: the whole segment is, and the nearer end is
    // the closest point (the usual case of a body standing on the ground).
    auto above = [](btScalar d, btScalar s) { return d <= s * s * btScalar(1.00001) + btScalar(1e-10); };
    if (above(dp, sp) && above(dq, sq))
        return dp <= dq ? SegmentTriangleClosest{p, onP, dp, false} : SegmentTriangleClosest{q, onQ, dq, false};
    SegmentTriangleClosest best = dp <= dq ? SegmentTriangleClosest{p, onP, dp, false} : SegmentTriangleClosest{q, onQ, dq, false};
    auto consider = [&](const btVector3& onSeg, const btVector3& onTri) {
        const btScalar d = (onSeg - onTri).length2();
        if (d < best.distanceSquared) best = {onSeg, onTri, d, false};
    };
    const btVector3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        btVector3 onSeg, onEdge;
        closestSegmentSegment(p, q, *corners[i], *corners[(i + 1) % 3], onSeg, onEdge);
        consider(onSeg, onEdge);
    }
    return best;
}

}  // namespace zf
