/*
 * Checks the state machine that picks an object's animation: transitions on parameters and exit
 * times, blends, root motion, damped parameters and the check of definitions. Most tests use a
 * fixture that puts the machine on one object in a small world with the definition from walker().
 * They set parameters, let the world run in frames of 1/60 s, and then read the current and next
 * state. The last tests build their own worlds or definitions, to cover looping exit times, the
 * clips shown on a ClipPlayer, and definitions that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation_library.h"
#include "platform/anim/animation_state_machine.h"
#include "platform/anim/clip_player.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

using Def = StateMachineDef;

// Idle <-> Walk on Speed, Walk -> Attack on a bool, Attack back to Idle at its end, and Death
// from any state.
std::shared_ptr<const Def> walker() {
    auto d = std::make_shared<Def>();
    d->name = "walker";
    // Bool parameters share the float default, with 0 meaning false.
    d->parameters = {{"Speed", ParameterType::Float, 0.0f},
                     {"Attack", ParameterType::Bool, 0.0f},
                     {"Dead", ParameterType::Bool, 0.0f}};
    // The layer is left unnamed, and the tests find its states under "Base Layer", the default
    // name.
    Def::Layer base;
    base.defaultState = "Idle";
    // These lists are filled by position, so a new field in the middle of the struct would shift
    // the values. A state starts with its name, clip and length in seconds, and ends with whether
    // it loops, the units it moves a second and its transitions. A transition gives the target,
    // the conditions, whether it waits for an exit time, that time as a fraction of the state's
    // length, and the blend in seconds. Attack and Death name no clip, so they are timed by their
    // length alone.
    base.states = {
        {"Idle", "idle", 2.0f, 1.0f, true, 0.0f, {{"Walk", {{"Speed", ConditionMode::Greater, 0.1f}}, false, 1.0f, 0.2f}}},
        {"Walk", "walk", 1.0f, 1.0f, true, 2.0f,
         {{"Idle", {{"Speed", ConditionMode::Less, 0.1f}}, false, 1.0f, 0.0f},
          {"Attack", {{"Attack", ConditionMode::If, 0.0f}}, false, 1.0f, 0.0f}}},
        {"Attack", "", 1.0f, 1.0f, false, 0.0f, {{"Idle", {}, true, 1.0f, 0.0f}}},
        {"Death", "", 1.5f, 1.0f, false, 0.0f, {}},
    };
    // Tried whichever state is current. Death has no transitions of its own, so nothing leads out
    // of it.
    base.fromAnyState = {{"Death", {{"Dead", ConditionMode::If, 0.0f}}, false, 1.0f, 0.0f}};
    d->layers.push_back(base);
    // Checked while the definition can still be changed; callers receive it as const and shared.
    d->validate();
    return d;
}

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() : object(world.object("zombie")), sm(object.add<AnimationStateMachine>()) {
        sm.setDefinition(walker());
    }
    // Advances the whole world, so the machine is updated by the scene as in the game and not
    // called directly.
    void run(double seconds) { world.run(seconds, 1.0f / 60); }
    std::string state() { return currentName(sm.currentState()); }
    // An invalid info is turned into "(none)", so a failed comparison shows that there was no
    // state.
    static std::string currentName(const AnimStateInfo& i) { return i.valid ? i.name : "(none)"; }

    // The order of these members matters. They are initialised in the order they are declared, the
    // object is made by the world, and the machine is added to the object.
    TestWorld world;
    SceneObject& object;
    AnimationStateMachine& sm;
};

TEST_F(StateMachineTest, StartsInTheDefaultStateWithFullPathHashes) {
    AnimStateInfo info = sm.currentState(0);
    ASSERT_TRUE(info.valid);
    // The hash covers the layer and the state, "Base Layer.Idle", while isName below accepts the
    // short name alone.
    EXPECT_EQ(info.fullPathHash, stateHash("Base Layer.Idle"));
    EXPECT_TRUE(info.isName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // Asking for a layer that does not exist gives an invalid info and no exception.
    EXPECT_FALSE(sm.currentState(1).valid);
    // Evaluated by the compiler, so stateHash has to stay constexpr; making it an ordinary
    // function would break the build here.
    static_assert(stateHash("Base Layer.Attack") != stateHash("Base Layer.Idle"));
}

TEST_F(StateMachineTest, TransitionsFollowTheParameters) {
    struct Step {
        const char* action;
        float speed;
        bool attack;
        double seconds;
        const char* want;
    };
    // The steps continue from one another without a reset, so their order and durations belong
    // together. The blend to Walk lasts 0.2 s: 0.1 s in, the source is still current, and after
    // 0.3 s Walk has taken over. Attack lasts 1 s: 0.05 + 0.45 reaches 0.5, and 0.6 more makes
    // 1.1, past its exit time. Clearing the Attack parameter halfway does not end the state,
    // because its one way out depends on the exit time alone.
    const std::vector<Step> steps{
        {"speed below the threshold", 0.05f, false, 0.5, "Idle"},
        {"speed above: a 0.2 s blend begins", 0.5f, false, 0.1, "Idle"},  // source during the blend
        {"the blend has finished", 0.5f, false, 0.2, "Walk"},
        {"attack while walking", 0.5f, true, 0.05, "Attack"},
        {"half-way through the attack", 0.5f, false, 0.45, "Attack"},
        {"its exit time has passed", 0.0f, false, 0.6, "Idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        sm.setFloat("Speed", s.speed);
        sm.setBool("Attack", s.attack);
        run(s.seconds);
        EXPECT_EQ(state(), s.want);
    }
}

TEST_F(StateMachineTest, ABlendReportsBothEnds) {
    sm.setFloat("Speed", 1.0f);
    // Half of the 0.2 s blend. The source still counts as the current state, and the target is
    // reported by nextState with its own time already running.
    run(0.1);
    ASSERT_TRUE(sm.isInTransition());
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(currentName(sm.nextState()), "Walk");
    EXPECT_GT(sm.nextState().normalizedTime, 0.0f);
    // 0.25 s in total, past the end of the blend, so there is no next state any more.
    run(0.15);
    EXPECT_FALSE(sm.isInTransition());
    EXPECT_FALSE(sm.nextState().valid);
}

TEST_F(StateMachineTest, AnyStateReachesDeathOnceAndDoesNotRestartIt) {
    sm.setFloat("Speed", 1.0f);
    // Long enough to finish the blend into Walk, so Death is entered from a state that has no
    // transition to it.
    run(0.5);
    sm.setBool("Dead", true);
    run(0.05);
    EXPECT_EQ(state(), "Death");
    // Dead stays set, so the condition for entering Death holds on each of these frames. Without a
    // rule against re-entering the current state, its time would keep going back to 0; instead
    // about 1.05 s of its 1.5 s have passed, which is 0.7.
    run(1.0);
    EXPECT_EQ(state(), "Death");
    EXPECT_GT(sm.currentState().normalizedTime, 0.6f);  // still the first entry, not restarted
}

TEST_F(StateMachineTest, RootMotionMovesTheObjectAlongItsForward) {
    struct Case {
        std::string name;
        float yaw;
        float speed;
        bool apply;
        Vec3 want;  // after 1 s of walking (the Walk state moves 2 units a second)
    };
    const std::vector<Case> cases{
        {"facing +z", 0.0f, 1.0f, true, {0, 0, 2}},
        {"facing +x", 90.0f, 1.0f, true, {2, 0, 0}},
        {"half playback speed", 0.0f, 0.5f, true, {0, 0, 1}},
        {"root motion off", 0.0f, 1.0f, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's object and machine, so position, heading, definition,
        // state and both playback settings are set again for each one.
        object.setPosition(Vec3(0.0f));
        object.setEulerAngles({0, c.yaw, 0});
        sm.setDefinition(walker());
        sm.playState("Walk");
        // Walk returns to Idle when Speed is below 0.1. Without this line the object would stop
        // walking almost at once.
        sm.setFloat("Speed", 1.0f);
        sm.speed = c.speed;
        sm.applyRootMotion = c.apply;
        run(1.0);
        // The tolerance is a little more than one frame of walking, 2 / 60 = 0.033 units, so one
        // frame more or less does not fail the test.
        EXPECT_NEAR(glm::length(object.position() - c.want), 0.0f, 0.04f);
        // The motion is still computed when it is not applied to the object, so this holds with
        // root motion off too: 0.033 units a frame at full speed and 0.017 at half.
        EXPECT_NEAR(glm::length(sm.lastRootMotion()), 2.0f * c.speed / 60.0f, 1e-4);
    }
}

TEST_F(StateMachineTest, AHandlerTakesTheRootMotionInsteadOfTheObject) {
    Vec3 total(0.0f);
    sm.setRootMotionHandler([&](Vec3 d) { total += d; });
    sm.playState("Walk");
    sm.setFloat("Speed", 1.0f);
    // Half a second at 2 units a second gives the handler 1 unit in total, while the object stays
    // exactly where it was.
    run(0.5);
    EXPECT_EQ(object.position(), Vec3(0.0f));
    EXPECT_NEAR(total.z, 1.0f, 0.04f);

    // A spawned copy moves itself; the handler stays with the original.
    auto& copy = world.scene().spawn(object, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    const Vec3 before = total;
    // Advancing this one component leaves the original alone; running the world would move both
    // and add to the total. The copy has to be in Walk already to cover 1 unit in this single 0.5
    // s step.
    copy.get<AnimationStateMachine>()->advance(0.5f);
    EXPECT_NEAR(copy.position().z, 1.0f, 1e-4);
    EXPECT_EQ(total, before);
}

TEST_F(StateMachineTest, DampedFloatsAgreeAtThirtyAndSixtyFramesPerSecond) {
    struct Case {
        float damp;
        float target;
    };
    const std::vector<Case> cases{{0.1f, 1.0f}, {0.3f, 1.0f}, {0.5f, -2.0f}, {1.0f, 4.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damp);
        float result[2];
        // Both rates simulate one second, as 30 steps of 1/30 s or 60 steps of 1/60 s.
        const int rates[2] = {30, 60};
        for (int r = 0; r < 2; ++r) {
            // Setting the value without damping puts it at 0 and must also clear the speed it was
            // changing at. Motion left over from the previous run would spoil the start from rest
            // that the formula below assumes.
            sm.setFloat("Speed", 0.0f);
            float previous = 0.0f;
            for (int i = 0; i < rates[r]; ++i) {
                // The frame time is passed in by the caller, so the value moves on with each call
                // and the world does not have to run.
                sm.setFloat("Speed", c.target, c.damp, 1.0f / rates[r]);
                const float v = sm.getFloat("Speed");
                // It closes in on the target without passing it.
                EXPECT_GE(std::fabs(c.target - previous), std::fabs(c.target - v) - 1e-6f);
                // Compared by size, so that the same check works for the negative target: the
                // value may reach the target but not go beyond it.
                EXPECT_LE(std::fabs(v), std::fabs(c.target) + 1e-5f);
                previous = v;
            }
            result[r] = sm.getFloat("Speed");
        }
        EXPECT_NEAR(result[0], result[1], 0.01f * std::fabs(c.target));
        // A critically damped spring from rest: x(t) = target (1 - (1 + wt) e^-wt), w = 2 / damp.
        // An ease-in S-curve, unlike a plain exponential approach.
        const float wt = 2.0f / c.damp;
        // For a damp of 1 and a target of 4, wt is 2, and 4 * (1 - 3 * e^-2) is about 2.38, so the
        // value is well short of its target after one second.
        const float exact = c.target * (1.0f - (1.0f + wt) * std::exp(-wt));
        EXPECT_NEAR(result[1], exact, 0.01f * std::fabs(c.target));
    }
    sm.setFloat("Speed", 3.0f, 0.0f, 1.0f / 60);  // no damping: set at once
    EXPECT_FLOAT_EQ(sm.getFloat("Speed"), 3.0f);
}

TEST_F(StateMachineTest, UnknownOrMistypedParametersAreIgnored) {
    // Writing to a name that does not exist must not create the parameter, and writing with the
    // wrong type must not change the one that does. The reads below would show either.
    sm.setFloat("Nope", 1.0f);
    sm.setBool("Speed", true);  // Speed is a float
    sm.setFloat("Attack", 1.0f);  // Attack is a bool
    EXPECT_EQ(sm.getFloat("Nope"), 0.0f);
    EXPECT_EQ(sm.getFloat("Speed"), 0.0f);
    EXPECT_FALSE(sm.getBool("Attack"));
    EXPECT_FALSE(sm.hasParameter("Nope"));
    // An unknown state name leaves the machine in its present state.
    sm.playState("Nowhere");
    EXPECT_EQ(state(), "Idle");
}

TEST(StateMachineExitTime, ALoopingStateOffersAnExitTimeBelowOneOncePerRound) {
    auto d = std::make_shared<Def>();
    d->name = "pulse";
    d->parameters = {{"Go", ParameterType::Bool, 0.0f}};
    Def::Layer base;
    // The layer names no default state, so the machine starts in the first one. The way out needs
    // both Go and the exit time of 0.5, which in a looping state of 1 s comes round at 0.5, 1.5,
    // 2.5 and so on.
    base.states = {{"Loop", "", 1.0f, 1.0f, true, 0.0f, {{"Out", {{"Go", ConditionMode::If, 0.0f}}, true, 0.5f, 0.0f}}},
                   {"Out", "", 1.0f, 1.0f, true, 0.0f, {}}};
    d->layers.push_back(base);
    TestWorld world;
    auto& sm = world.object("o").add<AnimationStateMachine>();
    sm.setDefinition(d);
    world.run(0.6, 1.0f / 60);  // passes 0.5 with Go clear
    sm.setBool("Go", true);
    world.run(0.8, 1.0f / 60);  // 1.4: the exit time of the second round (1.5) is still ahead
    EXPECT_TRUE(sm.currentState().isName("Loop"));
    // The clock reaches 1.55, past the second chance at 1.5, and Go is now set. Had the missed
    // chance at 0.5 still counted, the state would have changed as soon as Go was set.
    world.run(0.15, 1.0f / 60);
    EXPECT_TRUE(sm.currentState().isName("Out"));
}

TEST(StateMachineClips, EachStateShowsItsClipOnTheObjectsClipPlayer) {
    TestWorld world;
    auto& o = world.object("zombie");
    auto& player = o.add<ClipPlayer>();
    for (const char* name : {"idle", "walk"}) {
        // The clips have no keyframes, because the test looks at which clip plays and how
        // strongly, not at a pose. Their names must match the clip names in walker(), since that
        // is how a state finds its clip.
        AnimationClip c;
        c.name = name;
        c.wrapMode = WrapMode::Loop;
        player.addClip(c);
    }
    auto& sm = o.add<AnimationStateMachine>();
    sm.setDefinition(walker());
    world.step();
    EXPECT_TRUE(player.isPlaying("idle"));
    sm.setFloat("Speed", 1.0f);
    // Halfway through the 0.2 s blend into Walk, so both clips share the weight.
    world.run(0.1, 1.0f / 60);
    EXPECT_TRUE(player.isPlaying("walk"));  // fading in over the transition
    EXPECT_LT(player.weight("walk"), 1.0f);
    world.run(0.3, 1.0f / 60);
    EXPECT_FLOAT_EQ(player.weight("walk"), 1.0f);
    EXPECT_FALSE(player.isPlaying("idle"));
}

TEST(StateMachineDefinition, BrokenDefinitionsAreRejectedByName) {
    struct Case {
        std::string name;
        // Changes one thing in a copy of walker(), which is valid before the change, so the error
        // can have no other cause.
        std::function<void(Def&)> spoil;
        std::string want;
    };
    // The positions refer to the order in walker(): state 0 is Idle, whose one transition goes to
    // Walk on Speed, and state 2 is Attack. Reordering those states would spoil the wrong one. In
    // "no states" the default state still says Idle, so the empty list has to be noticed before
    // the missing default.
    const std::vector<Case> cases{
        {"transition to a missing state", [](Def& d) { d.layers[0].states[0].transitions[0].to = "Fly"; }, "'Fly'"},
        {"unknown parameter",
         [](Def& d) { d.layers[0].states[0].transitions[0].conditions[0].parameter = "Speeed"; }, "'Speeed'"},
        {"bool test on a float",
         [](Def& d) { d.layers[0].states[0].transitions[0].conditions[0].mode = ConditionMode::If; }, "Speed"},
        {"missing default state", [](Def& d) { d.layers[0].defaultState = "Sleep"; }, "'Sleep'"},
        {"zero length", [](Def& d) { d.layers[0].states[2].length = 0.0f; }, "'Attack'"},
        {"no states", [](Def& d) { d.layers[0].states.clear(); }, "no states"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = std::make_shared<Def>(*walker());
        c.spoil(*d);
        AnimationLibrary library;
        try {
            // Adding a definition checks it and throws std::invalid_argument, with a message that
            // names both the machine and the faulty item.
            library.addStateMachine(d);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'walker'"), std::string::npos) << e.what();
        }
        // A refused definition must not be left in the library.
        EXPECT_FALSE(library.findStateMachine("walker"));
    }
}

}  // namespace
}  // namespace zf::test
