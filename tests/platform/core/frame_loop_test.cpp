/*
 * Checks the order of work within a frame and what is put off to its end. Small components act
 * from inside their hooks, adding, destroying or requesting a load, and the tests then look at the
 * journal, the clock and the scene. Physics runs in fixed steps of 0.02 s paid for by frame time,
 * apart from the other hooks, which run once per frame. Destroyed objects and requested scenes
 * take effect only after the walk over the components, so hooks never lose their scene halfway.
 * Scene sources built in code stand in for scene files.
 */
#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

#include "platform/core/fixed_stepper.h"
#include "tests/platform/core/journal.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

// Belongs to the class and not to a scene, so a scene load must leave it as it was.
struct StaticCounter {
    static inline int survives = 0;
};

// Reads the same clock call in both hooks. A value still at -1 means that the hook did not run.
struct Probe : ComponentOf<Probe> {
    static constexpr const char* kClassName = "Probe";
    static void describe(ClassBuilder<Probe>&) {}
    float inPhysics = -1, inFrame = -1;
    void everyPhysicsStep() override { inPhysics = clock().frameTime(); }
    void everyFrame() override { inFrame = clock().frameTime(); }
};

struct Adder : ComponentOf<Adder> {
    static constexpr const char* kClassName = "Adder";
    static void describe(ClassBuilder<Adder>&) {}
    Counter* added = nullptr;
    void everyFrame() override {
        // Adds only once, so the second frame counts with the same Counter.
        if (!added) added = &object().add<Counter>();
    }
};

struct Killer : ComponentOf<Killer> {
    static constexpr const char* kClassName = "Killer";
    static void describe(ClassBuilder<Killer>&) {}
    Ref<SceneObject> victim;
    bool seenAfterDestroy = false;
    void everyFrame() override {
        // The reference turns empty once the victim is really gone, and later frames then have
        // nothing to do.
        if (!victim) return;
        scene().destroy(*victim);
        // Within the same frame the object still exists, so references to it hold, but the scene
        // no longer finds it by name.
        seenAfterDestroy = victim.get() != nullptr && scene().find("victim") == nullptr;
    }
};

struct Loader : ComponentOf<Loader> {
    static constexpr const char* kClassName = "Loader";
    static void describe(ClassBuilder<Loader>&) {}
    std::string sceneAfterRequest;
    void everyFrame() override {
        // Only files the request. The current scene has to last until the frame is over, since
        // this hook belongs to it.
        engine().requestLoad(2);
        StaticCounter::survives = 7;
        sceneAfterRequest = scene().name();
    }
};

struct Quiet : ComponentOf<Quiet> {
    static constexpr const char* kClassName = "Quiet";
    static void describe(ClassBuilder<Quiet>&) {}
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    TestWorld world;
};

TEST_F(FrameLoopTest, HooksRunInTheLoopOrder) {
    auto& spy = world.object("a").add<Spy>();
    spy.label = "a";
    journal().clear();
    spy.callLater("Tick", 0.0);
    // A frame of 0.02 s owes exactly one physics step. The call with zero delay falls due in the
    // same frame, after the late hook and before the GUI passes.
    world.step(1, 0.02f);
    std::vector<std::string> want{"a:start", "a:physics", "a:frame", "a:late", "a:tick", "a:gui-layout", "a:gui-draw"};
    EXPECT_EQ(journal(), want);
}

TEST_F(FrameLoopTest, StartRunsOnceBeforeTheFirstFrameStep) {
    auto& spy = world.object("a").add<Spy>();
    spy.label = "a";
    world.step(3, 0.001f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:start"), 1);
    auto start = std::find(journal().begin(), journal().end(), "a:start");
    auto frame = std::find(journal().begin(), journal().end(), "a:frame");
    EXPECT_LT(start, frame);
}

TEST(FixedStepper, StepsOwedPerFrame) {
    struct Case {
        std::vector<float> frames;
        std::vector<int> steps;
    };
    // Unused time carries over to the next frame. At 1/60 s the first frame has 0.0167 and owes
    // nothing, the second reaches 0.0333 and owes one step, and the 0.0133 left over makes 0.03 in
    // the third, one more.
    const std::vector<Case> cases{
        {{0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {{1.0f / 60, 1.0f / 60, 1.0f / 60}, {0, 1, 1}},
        {{0.05f, 0.01f}, {2, 1}},
        // A phone waking after 3 s: capped at 5 steps, the rest dropped.
        {{3.0f, 0.02f}, {5, 1}},
        {{0.0f}, {0}},
    };
    for (const Case& c : cases) {
        // A new stepper for each case, because the time left over from one case would shift the
        // steps of the next.
        FixedStepper stepper(0.02f, 5);
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(stepper.advance(c.frames[i]), c.steps[i]) << "frame " << i << " of case with first " << c.frames[0];
    }
}

TEST_F(FrameLoopTest, PhysicsStepsFollowTheTimeScale) {
    auto& spy = world.object("a").add<Spy>();
    spy.label = "a";
    world.engine().clock().setTimeScale(0.5f);
    // Four frames of 0.02 s at half speed make 0.04 s of game time, enough for two physics steps.
    world.step(4, 0.02f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:physics"), 2);
    EXPECT_NEAR(world.engine().clock().time(), 0.04, 1e-6);
}

TEST_F(FrameLoopTest, FrameTimeIsTheFixedStepInsidePhysics) {
    auto& p = world.object("p").add<Probe>();
    // The 0.05 s frame pays for two physics steps. Inside them the clock reports 0.02, and it must
    // be back at 0.05 when the frame hook runs.
    world.step(1, 0.05f);
    EXPECT_FLOAT_EQ(p.inPhysics, 0.02f);
    EXPECT_FLOAT_EQ(p.inFrame, 0.05f);
}

TEST_F(FrameLoopTest, ComponentsAddedDuringTheWalkWaitForTheNextFrame) {
    auto& adder = world.object("a").add<Adder>();
    world.step(1);
    ASSERT_NE(adder.added, nullptr);
    // The Counter exists after the first frame but was not walked in it, so a hook may add
    // components without their running in the same pass.
    EXPECT_EQ(adder.added->frames, 0);
    world.step(1);
    EXPECT_EQ(adder.added->frames, 1);
}

TEST_F(FrameLoopTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& victim = world.object("victim");
    auto& spy = victim.add<Spy>();
    spy.label = "v";
    world.object("child", &victim).add<Spy>().label = "c";
    auto& killer = world.object("k").add<Killer>();
    killer.victim = &victim;
    // A reference held outside the scene, to see that the destroyed object does not leave a
    // dangling pointer behind.
    Ref<SceneObject> watch(&victim);
    world.step(1);
    EXPECT_TRUE(killer.seenAfterDestroy);
    EXPECT_FALSE(watch);
    // Children go first, and every component is disabled before any is destroyed.
    auto pos = [](const std::string& s) { return std::find(journal().begin(), journal().end(), s) - journal().begin(); };
    EXPECT_LT(pos("c:disabled"), pos("c:destroyed"));
    EXPECT_LT(pos("c:destroyed"), pos("v:destroyed"));
    // Only the killer's object is left, as the child went with its parent.
    EXPECT_EQ(world.scene().objectCount(), 1u);
}

TEST_F(FrameLoopTest, DelayedDestroyWaitsInGameTime) {
    auto& o = world.object("o");
    world.scene().destroy(o, 1.0);
    Ref<SceneObject> watch(&o);
    // 0.9 s is short of the 1.0 s delay, and the 0.2 s below brings it to 1.1 s.
    world.run(0.9);
    EXPECT_TRUE(watch);
    world.run(0.2);
    EXPECT_FALSE(watch);
}

// A scene source built in code: scene N holds one object named "sceneN".
class CodeScenes : public SceneSource {
public:
    std::unique_ptr<Scene> load(Engine& engine, int index) override {
        // Indices 0 to 2 are valid. Any other throws, which is how the tests below bring about a
        // failed load.
        if (index < 0 || index > 2) throw std::runtime_error("no scene " + std::to_string(index));
        auto s = std::make_unique<Scene>(engine, "scene" + std::to_string(index), index);
        s->createObject("scene" + std::to_string(index));
        return s;
    }
    int sceneCount() const override { return 3; }
    std::optional<int> indexOf(const std::string&) const override { return std::nullopt; }
};


TEST_F(FrameLoopTest, SceneLoadTakesEffectAfterTheFrameAndKeepsClassWideState) {
    CodeScenes source;
    world.engine().setSceneSource(&source);
    // Unlike requestLoad, this swaps the scene before it returns, so the next line already creates
    // its object in scene 1.
    ASSERT_TRUE(world.engine().loadScene(1));
    auto& loader = world.scene().createObject("loader").add<Loader>();
    std::string* seen = &loader.sceneAfterRequest;
    world.engine().frame(1.0f / 60);
    EXPECT_EQ(world.engine().sceneIndex(), 2);
    EXPECT_EQ(StaticCounter::survives, 7);
    (void)seen;  // the loader went with its scene
    EXPECT_NE(world.scene().find("scene2"), nullptr);
    // Level time starts again with the new scene, even though the load was requested in the middle
    // of a frame.
    EXPECT_NEAR(world.engine().clock().levelTime(), 0.0, 1e-9);
}

// Built with its construction left open, as the scene files are.
class OpenScenes : public SceneSource {
public:
    std::unique_ptr<Scene> load(Engine& engine, int index) override {
        auto s = std::make_unique<Scene>(engine, "open" + std::to_string(index), index);
        // While construction is open, created and enabled hooks are held back. The label is
        // therefore set before they run, and their lines read s1 and not the default.
        s->beginConstruction();
        s->createObject("spy").add<Spy>().label = "s" + std::to_string(index);
        return s;
    }
    int sceneCount() const override { return 2; }
    std::optional<int> indexOf(const std::string&) const override { return std::nullopt; }
};

TEST_F(FrameLoopTest, ALoadedScenesHooksRunOnceItIsCurrentAndTheOldOneIsGone) {
    OpenScenes source;
    world.engine().setSceneSource(&source);
    ASSERT_TRUE(world.engine().loadScene(0));
    journal().clear();
    ASSERT_TRUE(world.engine().loadScene(1));
    // The old scene is disabled and destroyed completely before the first hook of the new one, so
    // the two never run side by side.
    std::vector<std::string> want{"s0:disabled", "s0:destroyed", "s1:created", "s1:enabled"};
    EXPECT_EQ(journal(), want);
    // The source left construction open, so it is the engine that closes it when the scene becomes
    // current.
    EXPECT_FALSE(world.scene().constructionOpen());
}

TEST_F(FrameLoopTest, AFailedLoadKeepsTheRunningScene) {
    CodeScenes source;
    world.engine().setSceneSource(&source);
    ASSERT_TRUE(world.engine().loadScene(0));
    world.engine().requestLoad(9);
    // The load throws within this frame. The engine catches it, stays in scene 0 and keeps the
    // text for lastLoadError.
    world.step(1);
    EXPECT_EQ(world.engine().sceneIndex(), 0);
    EXPECT_NE(world.scene().find("scene0"), nullptr);
    EXPECT_NE(world.engine().lastLoadError().find("no scene 9"), std::string::npos);
    EXPECT_TRUE(world.engine().hasFailedLoad()) << "a program must learn that play cannot go on";
}

TEST_F(FrameLoopTest, ALoadCalledDirectlyLeavesTheReportToItsCaller) {
    CodeScenes source;
    world.engine().setSceneSource(&source);
    test::LogCapture log;
    EXPECT_FALSE(world.engine().loadScene(9));
    EXPECT_TRUE(log.errors().empty()) << "the caller prints it; a log line too would say it twice";
    // A failed direct load does not set this flag either, as its false result already tells the
    // caller.
    EXPECT_FALSE(world.engine().hasFailedLoad());
    world.engine().requestLoad(9);
    world.step(1);
    EXPECT_EQ(log.errors().size(), 1u) << "nobody waits on a requested load, so it is logged once";
}

TEST_F(FrameLoopTest, OnlyClassesWithAFrameHookAreWalked) {
    EXPECT_EQ(classInfoOf<Quiet>().hooks, 0u);
    EXPECT_EQ(classInfoOf<Counter>().hooks, unsigned(kHookFrame));
    // The mask holds the hooks that a class overrides and the loop has to call. Spy also overrides
    // the created, enabled, disabled and destroyed hooks, but these add no bit because they follow
    // changes of state.
    EXPECT_EQ(classInfoOf<Spy>().hooks, unsigned(kHookStart | kHookFrame | kHookLateFrame | kHookPhysicsStep | kHookGui));
}

}  // namespace
}  // namespace zf::test
