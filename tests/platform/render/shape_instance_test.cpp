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

// The lit programs rebuild a shape's world place from three rows: every point of a moved, turned
// and stretched shape lands where its model matrix puts it, the translation included.
TEST(ShapeInstanceTest, TheRowsPlacePointsAsTheModelMatrixDoes) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), Vec3(3.0f, -2.0f, 7.5f));
    model = glm::scale(glm::rotate(model, 0.7f, glm::normalize(Vec3(0.3f, 1.0f, -0.2f))), Vec3(4.0f, 1.0f, 0.5f));
    const ShapeInstance s = ShapeInstance::of(model, Vec4(1.0f), Vec4(1.0f), Vec3(0.0f), 0u);
    for (const Vec3 p : {Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.5f, -0.5f, 0.25f)}) {
        const Vec4 point(p, 1.0f);
        const Vec3 expected(model * point);
        const Vec3 placed(glm::dot(s.rows[0], point), glm::dot(s.rows[1], point), glm::dot(s.rows[2], point));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(placed[k], expected[k], 1e-5f) << "point " << p.x << "," << p.y << "," << p.z;
    }
}

}  // namespace
}  // namespace zf
