/*
 * Extracts a matrix's six clip planes, normals pointing inward, and tests spheres against them.
 */
#include "platform/render/frustum.h"

namespace zf {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major): plane = row3 +- rowN.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length turns plane results into distances, which mayContain
    // compares with a radius.
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::mayContain(Vec3 centre, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    // Not proof of visibility: a sphere outside near a corner can pass all six planes.
    return true;
}

}  // namespace zf
