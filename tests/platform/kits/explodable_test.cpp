/*
 * Checks that exploding a model hides it and puts one flung fragment in place of each part, up to
 * a cap, and that the fragments vanish after their lifetime. The callback runs inside explode(),
 * so its effects can be checked without a step, while movement and removal need the world to run.
 */
#include "platform/kits/explodable.h"

#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// A model with three parts on an object that also carries the exploder.
class ExplodableTest : public ::testing::Test {
protected:
    // The model is a child of the exploder's object, so hiding it leaves that object active.
    void SetUp() override {
        root = &world.object("Zombie");
        model = &world.object("Model", root);
        for (float x : {-0.3f, 0.0f, 0.3f}) world.object("Part", model).setLocalPosition({x, 1.4f, 0.0f});
        exploder = &root->add<Explodable>();
        exploder->model = model;
    }

    int fragments() {
        int n = 0;
        for (SceneObject* o : world.scene().objects())
            if (o->name() == "Fragment" && !o->isDestroyed()) ++n;
        return n;
    }

    test::TestWorld world;
    SceneObject* root = nullptr;
    SceneObject* model = nullptr;
    Explodable* exploder = nullptr;
};

TEST_F(ExplodableTest, EachPartBurstsIntoAFlungFragmentThatGoes) {
    int calls = 0;
    exploder->explode([&](float, ExplosionState state) {
        ++calls;
        EXPECT_EQ(state, ExplosionState::Exploded);
    });
    EXPECT_EQ(calls, 1) << "called before explode returns";
    EXPECT_EQ(fragments(), 3);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(root->activeSelf()) << "the object carrying the exploder stays";
    // A few frames in, the upward throw must still outweigh gravity.
    world.step(3);
    for (SceneObject* o : world.scene().objects())
        if (o->name() == "Fragment") {
            EXPECT_GT(o->get<RigidBody>()->velocity().y, 0.0f);
        }
    world.run(exploder->fragmentLife + 0.1);
    EXPECT_EQ(fragments(), 0);
}

TEST_F(ExplodableTest, ItExplodesOnce) {
    int calls = 0;
    exploder->explode([&](float, ExplosionState) { ++calls; });
    // The second call must neither run its callback nor add three more fragments.
    exploder->explode([&](float, ExplosionState) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fragments(), 3);
}

TEST_F(ExplodableTest, TheFragmentCountIsCapped) {
    struct Case {
        int cap;
        int expected;
    };
    // A cap of 0 gives none, 2 cuts the three parts to two, and 8 leaves one fragment for each of
    // the three.
    for (Case c : std::vector<Case>{{0, 0}, {2, 2}, {8, 3}}) {
        test::TestWorld w;
        SceneObject& o = w.object("Rock");
        for (int i = 0; i < 3; ++i) w.object("Part", &o).setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        auto& e = o.add<Explodable>();
        e.maxFragments = c.cap;
        // A null callback is accepted. No model is assigned here, so the parts are the children of
        // the exploder's own object.
        e.explode(nullptr);
        int n = 0;
        for (SceneObject* x : w.scene().objects()) n += x->name() == "Fragment";
        EXPECT_EQ(n, c.expected) << "cap " << c.cap;
        EXPECT_TRUE(o.activeSelf()) << "its own object is never hidden";
    }
}

}  // namespace
}  // namespace zf
