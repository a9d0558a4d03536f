/*
 * Checks what spawn makes of a pattern, an object kept under the scene's template holder where its
 * components do not run. A copy must be live, stand at the given position and rotation, and have
 * its inner references pointing at its own parts. References that lead out of the pattern keep
 * their target. Activity is copied as well, so an inactive pattern gives a copy that waits to be
 * activated.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/journal.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

TEST(SpawnTest, ReferencesInsideTheCopyPointIntoTheCopy) {
    TestWorld world;
    journal().clear();
    auto& outside = world.object("outside");
    auto& pattern = world.object("zombie", &world.scene().templateHolder());
    auto& model = world.object("model", &pattern);
    auto& rootSpy = pattern.add<Spy>();
    auto& modelSpy = model.add<Spy>();
    rootSpy.label = "root";
    modelSpy.label = "model";
    rootSpy.buddy = &model;       // inside the pattern
    rootSpy.other = &modelSpy;    // a component inside the pattern
    modelSpy.buddy = &outside;    // outside: stays as it is
    // Nothing is journaled in these frames, so the first entry read at the end of the test comes
    // from a copy.
    world.step(2);
    EXPECT_TRUE(journal().empty()) << "patterns never run";

    SceneObject& a = world.scene().spawn(pattern, {1, 2, 3}, quatFromEuler({0, 90, 0}));
    SceneObject& b = world.scene().spawn(pattern, {4, 5, 6}, Quat{1, 0, 0, 0});
    for (SceneObject* copy : {&a, &b}) {
        Spy* spy = copy->get<Spy>();
        ASSERT_NE(spy, nullptr);
        SceneObject* copyModel = copy->findChild("model");
        ASSERT_NE(copyModel, nullptr);
        EXPECT_EQ(spy->buddy.get(), copyModel);
        EXPECT_EQ(spy->other.get(), copyModel->get<Spy>());
        EXPECT_EQ(copyModel->get<Spy>()->buddy.get(), &outside);
        EXPECT_TRUE(spy->isLive());
    }
    // Two copies of one pattern must not share a component.
    EXPECT_NE(a.get<Spy>()->other.get(), b.get<Spy>()->other.get());
    EXPECT_NEAR(a.position().y, 2.0f, 1e-6);
    EXPECT_NEAR(a.eulerAngles().y, 90.0f, 1e-3);
    // The pattern is called "zombie" as well, yet the search passes over it and gives the first
    // copy.
    EXPECT_EQ(world.scene().find("zombie"), &a);
    // Creation hooks of a copy run after every reference is in place.
    EXPECT_EQ(journal().at(0), "root:created");
}

TEST(SpawnTest, AnInactivePatternGivesAnInactiveCopy) {
    TestWorld world;
    auto& pattern = world.object("p", &world.scene().templateHolder());
    pattern.setActive(false);
    pattern.add<Counter>();
    SceneObject& copy = world.scene().spawn(pattern, {}, Quat{1, 0, 0, 0});
    world.step(1);
    EXPECT_FALSE(copy.activeInScene());
    copy.setActive(true);
    world.step(1);
    // The step taken while the copy was inactive is not counted; only the one after activation is.
    EXPECT_EQ(copy.get<Counter>()->frames, 1);
}

}  // namespace
}  // namespace zf::test
