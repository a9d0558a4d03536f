#include "platform/render/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zf {
namespace {

constexpr float kTiny = 1e-6f;

Vec3 positive(Vec3 size) { return glm::abs(size); }

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of rows (from the top down) by segments (around y, the seam repeated): quads between
// neighbouring rows, wound outward. A row of one point (a pole) is stored once per segment all
// the same, and the triangle that would have no area there is left out.
void stitchRows(MeshData& m, std::uint32_t first, int rows, int segments, bool topIsPole, bool bottomIsPole) {
    const auto at = [&](int row, int seg) { return first + static_cast<std::uint32_t>(row * (segments + 1) + seg); };
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            if (!(i == 0 && topIsPole)) addTriangle(m, a, b, c);
            if (!(i + 2 == rows && bottomIsPole)) addTriangle(m, b, d, c);
        }
    }
}

// The point of a unit sphere at polar angle theta (from +y) and azimuth phi (from +x toward +z).
Vec3 unitSphere(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// The outward normal of an ellipsoid (or elliptic tube) with radii `r` at unit-sphere point `u`.
Vec3 ellipticNormal(Vec3 u, Vec3 r) {
    Vec3 n{u.x / std::max(r.x, kTiny), u.y / std::max(r.y, kTiny), u.z / std::max(r.z, kTiny)};
    float len = glm::length(n);
    return len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

MeshData boxMesh(Vec3 size) {
    const Vec3 h = positive(size) * 0.5f;
    // Each face: its normal and two edge axes whose cross product is the normal.
    struct Face {
        Vec3 n, u, v;
    };
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    MeshData m;
    for (const Face& f : kFaces) {
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) m.vertices.push_back({p, f.n, Vec4(1.0f)});
        addTriangle(m, base, base + 1, base + 2);
        addTriangle(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData sphereMesh(Vec3 size, MeshDetail detail) {
    const int kRoundSegments = detail.segments, kSphereRings = detail.sphereRings;
    const Vec3 r = positive(size) * 0.5f;
    MeshData m;
    for (int i = 0; i <= kSphereRings; ++i) {
        const float theta = std::numbers::pi_v<float> * static_cast<float>(i) / kSphereRings;
        for (int j = 0; j <= kRoundSegments; ++j) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kRoundSegments;
            const Vec3 u = unitSphere(theta, phi);
            m.vertices.push_back({u * r, ellipticNormal(u, r), Vec4(1.0f)});
        }
    }
    stitchRows(m, 0, kSphereRings + 1, kRoundSegments, true, true);
    return m;
}

MeshData cylinderMesh(Vec3 size, MeshDetail detail) {
    const int kRoundSegments = detail.segments;
    const Vec3 s = positive(size);
    const Vec3 r{s.x * 0.5f, 1.0f, s.z * 0.5f};
    const float h = s.y * 0.5f;
    MeshData m;
    for (float y : {h, -h}) {
        for (int j = 0; j <= kRoundSegments; ++j) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kRoundSegments;
            const Vec3 u{std::cos(phi), 0.0f, std::sin(phi)};
            m.vertices.push_back({Vec3(u.x * r.x, y, u.z * r.z), ellipticNormal(u, r), Vec4(1.0f)});
        }
    }
    stitchRows(m, 0, 2, kRoundSegments, false, false);
    for (float sign : {1.0f, -1.0f}) {
        const Vec3 n{0.0f, sign, 0.0f};
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({Vec3(0.0f, sign * h, 0.0f), n, Vec4(1.0f)});
        for (int j = 0; j <= kRoundSegments; ++j) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kRoundSegments;
            m.vertices.push_back({Vec3(std::cos(phi) * r.x, sign * h, std::sin(phi) * r.z), n, Vec4(1.0f)});
        }
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kRoundSegments); ++j) {
            if (sign > 0.0f) addTriangle(m, centre, centre + 2 + j, centre + 1 + j);
            else addTriangle(m, centre, centre + 1 + j, centre + 2 + j);
        }
    }
    return m;
}

MeshData capsuleMesh(Vec3 size, MeshDetail detail) {
    const int kRoundSegments = detail.segments, kCapRings = detail.capRings;
    const Vec3 s = positive(size);
    const float radius = std::max(s.x, s.z) * 0.5f;
    const float straight = std::max(0.0f, s.y * 0.5f - radius);  // half the length between the caps
    MeshData m;
    // The top half-sphere from its pole to the equator, then the bottom one from its equator
    // down: the band between the two equator rows is the tube.
    for (int half = 0; half < 2; ++half) {
        const float shift = half == 0 ? straight : -straight;
        for (int i = 0; i <= kCapRings; ++i) {
            const float theta = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i + half * kCapRings) / kCapRings;
            for (int j = 0; j <= kRoundSegments; ++j) {
                const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kRoundSegments;
                const Vec3 u = unitSphere(theta, phi);
                m.vertices.push_back({u * radius + Vec3(0.0f, shift, 0.0f), u, Vec4(1.0f)});
            }
        }
    }
    stitchRows(m, 0, 2 * (kCapRings + 1), kRoundSegments, true, true);
    return m;
}

MeshData planeMesh(Vec3 size) {
    const Vec3 h = positive(size) * 0.5f;
    const Vec3 n{0.0f, 1.0f, 0.0f};
    MeshData m;
    for (Vec3 p : {Vec3(-h.x, 0, -h.z), Vec3(-h.x, 0, h.z), Vec3(h.x, 0, h.z), Vec3(h.x, 0, -h.z)})
        m.vertices.push_back({p, n, Vec4(1.0f)});
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData shapeMesh(ShapeKind kind, Vec3 size, MeshDetail detail) {
    switch (kind) {
        case ShapeKind::Box: return boxMesh(size);
        case ShapeKind::Sphere: return sphereMesh(size, detail);
        case ShapeKind::Capsule: return capsuleMesh(size, detail);
        case ShapeKind::Cylinder: return cylinderMesh(size, detail);
        case ShapeKind::Plane: return planeMesh(size);
    }
    return boxMesh(size);
}

}  // namespace zf
