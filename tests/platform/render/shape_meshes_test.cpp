#include "platform/render/shape_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

struct Bounds {
    Vec3 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const MeshData& m) {
    Bounds b;
    for (const MeshVertex& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct ShapeCase {
    const char* name;
    ShapeKind kind;
    Vec3 size;
    std::size_t vertices;
    std::size_t triangles;
    Vec3 extent;  // max - min of the vertices
};

const int S = kRoundSegments, R = kSphereRings, C = kCapRings;
const std::vector<ShapeCase> kShapes{
    {"box", ShapeKind::Box, {2, 1, 4}, 24, 12, {2, 1, 4}},
    {"sphere", ShapeKind::Sphere, {1, 1, 1}, std::size_t((S + 1) * (R + 1)), std::size_t(S * (R - 1) * 2), {1, 1, 1}},
    {"ellipsoid", ShapeKind::Sphere, {2, 1, 0.5f}, std::size_t((S + 1) * (R + 1)), std::size_t(S * (R - 1) * 2), {2, 1, 0.5f}},
    {"cylinder", ShapeKind::Cylinder, {0.5f, 3, 0.5f}, std::size_t(2 * (S + 1) + 2 * (S + 2)), std::size_t(2 * S + 2 * S),
     {0.5f, 3, 0.5f}},
    // Radius from the wider of x and z; the height is end to end, caps included.
    {"capsule", ShapeKind::Capsule, {0.6f, 2, 0.4f}, std::size_t(2 * (C + 1) * (S + 1)), std::size_t(S * (2 * C) * 2),
     {0.6f, 2, 0.6f}},
    // Shorter than its width: a sphere of the radius, as the capsule collider makes it.
    {"squat capsule", ShapeKind::Capsule, {1, 0.4f, 1}, std::size_t(2 * (C + 1) * (S + 1)), std::size_t(S * (2 * C) * 2),
     {1, 1, 1}},
    {"plane", ShapeKind::Plane, {10, 3, 6}, 4, 2, {10, 0, 6}},
    // Negative sides are their absolute value.
    {"negative box", ShapeKind::Box, {-2, 1, -1}, 24, 12, {2, 1, 1}},
};

TEST(ShapeMeshesTest, CountsAndExtentsOfEveryKind) {
    for (const ShapeCase& c : kShapes) {
        const MeshData m = shapeMesh(c.kind, c.size);
        EXPECT_EQ(m.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
        EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
        const Bounds b = boundsOf(m);
        expectNear(b.max - b.min, c.extent, std::string(c.name) + " extent");
        expectNear((b.max + b.min) * 0.5f, Vec3(0.0f), std::string(c.name) + " is centred");
    }
}

// Every triangle refers to real vertices, has unit normals at its corners, and is wound so that
// its face (right-hand rule) points the way its normals do: outward.
TEST(ShapeMeshesTest, NormalsAreUnitAndTrianglesFaceOutward) {
    for (const ShapeCase& c : kShapes) {
        const MeshData m = shapeMesh(c.kind, c.size);
        for (const MeshVertex& v : m.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        }
        int degenerate = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}), m.vertices.size()) << c.name;
            const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &d = m.vertices[m.indices[t + 2]];
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-7f) {
                ++degenerate;
                continue;
            }
            const Vec3 n = a.normal + b.normal + d.normal;
            ASSERT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3 << " faces inward";
            // On these convex solids the outward side is away from the centre.
            if (c.kind != ShapeKind::Plane) {
                ASSERT_GT(glm::dot(face, (a.position + b.position + d.position) / 3.0f), 0.0f) << c.name << " " << t / 3;
            }
        }
        // Only the capsule's tube has zero length when the capsule is squat.
        if (std::string(c.name) != "squat capsule") {
            EXPECT_EQ(degenerate, 0) << c.name;
        }
    }
}

TEST(ShapeMeshesTest, CapsuleSurfaceIsOneRadiusFromItsAxis) {
    const float radius = 0.35f, height = 1.8f;
    const MeshData m = capsuleMesh({2 * radius, height, 2 * radius});
    const float half = height * 0.5f - radius;  // half the straight part
    for (const MeshVertex& v : m.vertices) {
        const Vec3 onAxis{0.0f, std::clamp(v.position.y, -half, half), 0.0f};
        ASSERT_NEAR(glm::distance(v.position, onAxis), radius, 1e-4f);
        // The normal points from the axis to the surface.
        expectNear(v.normal * radius, v.position - onAxis, "capsule normal");
    }
}

TEST(ShapeMeshesTest, ZeroSidesGiveFlatButFiniteMeshes) {
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Capsule, ShapeKind::Plane}) {
        const MeshData m = shapeMesh(kind, {0.0f, 1.0f, 0.0f});
        for (const MeshVertex& v : m.vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z))
                << shapeKindName(kind);
            ASSERT_TRUE(std::isfinite(glm::length(v.normal))) << shapeKindName(kind);
        }
    }
}

TEST(ShapeKindTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder, ShapeKind::Plane})
        EXPECT_EQ(shapeKindFromName(shapeKindName(kind)), kind);
    for (const char* bad : {"", "Box", "cube", "spheres"}) EXPECT_FALSE(shapeKindFromName(bad)) << bad;
}

}  // namespace
}  // namespace zf
