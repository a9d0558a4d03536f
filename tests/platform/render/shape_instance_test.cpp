#include "platform/render/shape_instance.h"

#include <gtest/gtest.h>

#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/scene_lights.h"

namespace zf {
namespace {

// A run must start where the driver lets a range be bound and on a whole instance, for every
// alignment drivers report (a desktop one's 16 bytes to a browser's 256 and more), without ever
// overlapping what is already there or wasting more than one common multiple.
TEST(ShapeInstanceTest, RunsStartOnTheDriversAlignmentAndOnAWholeInstance) {
    constexpr std::size_t kSize = sizeof(ShapeInstance);
    for (const std::size_t alignment : {1u, 16u, 64u, 256u, 512u, 1024u}) {
        const std::size_t common = std::lcm(alignment, kSize);
        for (const std::size_t used : {std::size_t{0}, kSize, 2 * kSize, 5 * kSize, common, common + kSize}) {
            SCOPED_TRACE("alignment " + std::to_string(alignment) + ", used " + std::to_string(used));
            const std::size_t start = ShapeInstanceBuffer::runStart(used, alignment);
            EXPECT_GE(start, used) << "overlaps the run before";
            EXPECT_EQ(start % alignment, 0u);
            EXPECT_EQ(start % kSize, 0u);
            EXPECT_LT(start, used + common) << "skips a place it could have started";
        }
    }
}

// A shape names the pass's point lights that reach it by index, in the pass's order, at most as
// many as a shape is lit by; the count rides in the flags' last value beside the other three.
TEST(ShapeInstanceTest, AShapeNamesTheFirstPointLightsOfItsSet) {
    struct Case {
        std::uint32_t set;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {0u, {}},
        {1u, {0}},
        {(1u << 3) | (1u << 17) | (1u << 31), {3, 17, 31}},
        {0x3ffu, {0, 1, 2, 3, 4, 5, 6, 7}},  // ten lights: the first eight
        {0xf0f0u, {4, 5, 6, 7, 12, 13, 14, 15}},
    };
    static_assert(SceneLights::kMaxPerShape == 8, "the cases are written for eight lights a shape");
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        const ShapeInstance s = ShapeInstance::of(glm::mat4(1.0f), Vec4(1.0f), Vec4(1.0f), Vec3(1.0f, 0.3f, 0.0f), c.set);
        ASSERT_EQ(s.flags.w, static_cast<float>(c.indices.size()));
        EXPECT_EQ(Vec3(s.flags), Vec3(1.0f, 0.3f, 0.0f));
        for (std::size_t i = 0; i < c.indices.size(); ++i) EXPECT_EQ(s.lights[i / 4][static_cast<int>(i % 4)], c.indices[i]) << i;
    }
}

// The normal matrix keeps normals square to a stretched surface: a box stretched along x still
// has its slanted face's normal at right angles to the face.
TEST(ShapeInstanceTest, TheNormalMatrixKeepsNormalsSquareToStretchedSurfaces) {
    const glm::mat4 model = glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, Vec3(0.0f, 1.0f, 0.0f)), Vec3(4.0f, 1.0f, 0.5f));
    const ShapeInstance s = ShapeInstance::of(model, Vec4(1.0f), Vec4(1.0f), Vec3(0.0f), 0u);
    const glm::mat3 normal(Vec3(s.normal[0]), Vec3(s.normal[1]), Vec3(s.normal[2]));
    // A face through (1,0,0) and (0,1,0) in the mesh's space, and its normal there.
    const Vec3 along = Vec3(model * Vec4(1.0f, -1.0f, 0.0f, 0.0f));
    const Vec3 n = normal * glm::normalize(Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::dot(glm::normalize(n), glm::normalize(along)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace zf
