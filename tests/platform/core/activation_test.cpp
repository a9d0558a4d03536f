/*
 * Checks when a component counts as live and which hooks each change fires. A component is live
 * only if it is enabled itself and its object and all ancestors are active, so the tests flip each
 * of these in turn. Spies write their hooks into the shared journal, which is then compared with
 * the expected lines. Most tests clear the journal after the setup, so that only the change under
 * test is left in it. The last test is apart from this and checks that a new parent leaves the
 * world position alone.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/journal.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

class ActivationTest : public ::testing::Test {
protected:
    // The journal is one static list for the whole program, so lines from an earlier test would
    // otherwise still be there.
    void SetUp() override { journal().clear(); }
    Spy& spyOn(SceneObject& o, const std::string& label) {
        auto& s = o.add<Spy>();
        // On an active object add() has already run the created and enabled hooks, so those lines
        // carry the default label and not this one.
        s.label = label;
        return s;
    }
    TestWorld world;
};

TEST_F(ActivationTest, AnInactiveParentMakesTheSubtreeInactive) {
    auto& root = world.object("root");
    auto& mid = world.object("mid", &root);
    auto& leaf = world.object("leaf", &mid);
    auto& spy = spyOn(leaf, "leaf");
    journal().clear();

    root.setActive(false);
    EXPECT_FALSE(leaf.activeInScene());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(spy.isLive());
    EXPECT_EQ(journal(), std::vector<std::string>{"leaf:disabled"});

    // Re-activating the leaf alone changes nothing while an ancestor is off.
    journal().clear();
    leaf.setActive(false);
    leaf.setActive(true);
    EXPECT_TRUE(journal().empty());

    root.setActive(true);
    EXPECT_TRUE(spy.isLive());
    EXPECT_EQ(journal(), std::vector<std::string>{"leaf:enabled"});
    EXPECT_EQ(world.scene().find("leaf"), &leaf);
}

TEST_F(ActivationTest, EnableAndDisableHooksRunOnEveryChange) {
    struct Case {
        std::string name;
        std::vector<int> toggles;  // 1 on, 0 off, applied to the component
        std::vector<std::string> want;
    };
    // Hooks follow changes of state, not calls: three times off gives one disabled line, and on
    // while already on gives none.
    const std::vector<Case> cases{
        {"off then on", {0, 1}, {"c:disabled", "c:enabled"}},
        {"repeated off is one change", {0, 0, 0}, {"c:disabled"}},
        {"on while on is nothing", {1, 1}, {}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        auto& spy = w.object("o").add<Spy>();
        spy.label = "c";
        journal().clear();
        for (int t : c.toggles) spy.setEnabled(t == 1);
        EXPECT_EQ(journal(), c.want) << c.name;
    }
}

TEST_F(ActivationTest, ACompomentOnAnInactiveObjectIsCreatedWhenItFirstActivates) {
    auto& o = world.object("o");
    o.setActive(false);
    auto& spy = spyOn(o, "s");
    world.step(2);
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    world.step(1);
    std::vector<std::string> want{"s:created", "s:enabled", "s:start", "s:physics"};
    ASSERT_GE(journal().size(), 4u);
    // Only the first three lines are compared, because what follows the start depends on whether
    // this frame owes a physics step.
    EXPECT_EQ(std::vector<std::string>(journal().begin(), journal().begin() + 3),
              std::vector<std::string>(want.begin(), want.begin() + 3));
    EXPECT_TRUE(spy.isLive());
}

TEST_F(ActivationTest, ADisabledComponentNeitherStartsNorRuns) {
    auto& spy = spyOn(world.object("o"), "s");
    spy.setEnabled(false);
    journal().clear();
    // Each of these frames is long enough for a physics step, so both the physics and the frame
    // hook had their chance to run.
    world.step(3, 0.02f);
    EXPECT_TRUE(journal().empty());
    spy.setEnabled(true);
    // 0.001 s is far below the 0.02 s physics step, so no physics line comes between start and
    // frame.
    world.step(1, 0.001f);
    EXPECT_EQ(journal().at(0), "s:enabled");
    EXPECT_EQ(journal().at(1), "s:start");
    EXPECT_EQ(journal().at(2), "s:frame");
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveObjectDisables) {
    auto& off = world.object("off");
    off.setActive(false);
    auto& o = world.object("o");
    auto& spy = spyOn(o, "s");
    journal().clear();
    o.setParent(&off);
    EXPECT_FALSE(spy.isLive());
    EXPECT_EQ(journal(), std::vector<std::string>{"s:disabled"});
}

TEST_F(ActivationTest, ReparentingKeepsTheWorldTransform) {
    auto& parent = world.object("p");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    auto& child = world.object("c");
    child.setPosition({10, 0, 5});
    child.setParent(&parent);
    EXPECT_NEAR(child.position().x, 10.0f, 1e-4);
    EXPECT_NEAR(child.position().z, 5.0f, 1e-4);
    // The parent's quarter turn changes the direction of the local offset but not its length of 5,
    // so this check does not depend on which way the turn goes.
    EXPECT_NEAR(glm::length(child.localPosition()), 5.0f, 1e-4);
}

}  // namespace
}  // namespace zf::test
