/*
 * Checks the delayed calls and coroutine routines that components schedule: when they run, how
 * they repeat and what ends them. Spy counts its ticks, Waiter notes when its routines woke, and
 * Thrower fails after a wait. The tests move the clock themselves with step and run. Work can only
 * happen on a frame, so expected times are allowed to be up to about one frame late.
 */
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "tests/platform/core/journal.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

struct Thrower : ComponentOf<Thrower> {
    static constexpr const char* kClassName = "Thrower";
    static void describe(ClassBuilder<Thrower>&) {}
    Routine boom() {
        co_await waitSeconds(0.1);
        // Thrown after the wait, so the exception comes out while the routine is being resumed,
        // not in the test's call to startRoutine.
        throw std::runtime_error("kaboom");
    }
};

class Waiter : public ComponentOf<Waiter> {
public:
    static constexpr const char* kClassName = "Waiter";
    // callLater finds an operation by its registered name, so Again must be registered here to be
    // scheduled.
    static void describe(ClassBuilder<Waiter>& b) { b.operation("Again", &Waiter::Again); }

    // Holds game times from sleepTwice but frame numbers from nextFrames, so one Waiter should run
    // only one of the two.
    std::vector<double> wokeAt;
    int again = 0;
    Routine sleepTwice(double seconds) {
        co_await waitSeconds(seconds);
        wokeAt.push_back(clock().time());
        // This wait starts when the first has ended, so 0.5 gives wake-ups near 0.5 and 1.0, and
        // lateness in the first carries over.
        co_await waitSeconds(seconds);
        wokeAt.push_back(clock().time());
    }
    Routine nextFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            wokeAt.push_back(static_cast<double>(clock().frameCount()));
        }
    }
    // Schedules itself again from inside the call: the new call waits for a later turn.
    void Again() {
        ++again;
        callLater("Again", 0.0);
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SchedulerTest, DelayedCallRunsOnceItsGameTimeHasCome) {
    struct Case {
        float frameTime;
        double delay;
        double earliest;
    };
    // In the last case frames are 0.25 long and the delay is 0.1, so the first frame that can run
    // the call is at 0.25, still under the upper limit of 0.1 + 0.25.
    const std::vector<Case> cases{{1.0f / 60, 1.0, 1.0}, {1.0f / 30, 1.0, 1.0}, {0.25f, 0.1, 0.25}};
    for (const Case& c : cases) {
        // A fresh world for each case, so that its clock starts from zero.
        TestWorld w;
        auto& spy = w.object("s").add<Spy>();
        spy.callLater("Tick", c.delay);
        double firedAt = -1;
        // Runs a full second past the delay, so a call that wrongly fired twice would show up in
        // the tick count.
        while (w.engine().clock().time() < c.delay + 1.0) {
            w.step(1, c.frameTime);
            if (spy.ticks == 1 && firedAt < 0) firedAt = w.engine().clock().time();
        }
        EXPECT_EQ(spy.ticks, 1);
        // The small allowance covers rounding in a clock summed from many float frame times.
        EXPECT_GE(firedAt + 1e-9, c.earliest);
        EXPECT_LT(firedAt, c.delay + c.frameTime + 1e-6);
    }
}

TEST_F(SchedulerTest, RepeatedCallsAndCancelling) {
    auto& spy = world.object("s").add<Spy>();
    spy.callRepeating("Tick", 0.5, 0.25);
    // The extra hundredth leaves room for rounding around the call due at 1.0; the next one is not
    // due until 1.25.
    world.run(1.01, 0.01f);
    EXPECT_EQ(spy.ticks, 3);  // 0.5, 0.75, 1.0
    spy.cancelCalls("Tick");
    world.run(1.0, 0.01f);
    EXPECT_EQ(spy.ticks, 3);
}

TEST_F(SchedulerTest, ACallScheduledInsideACallWaitsForTheNextTurn) {
    auto& w = world.object("w").add<Waiter>();
    w.callLater("Again", 0.0);
    world.step(3);
    // One call a step. If a call with no delay could join the turn that scheduled it, the first
    // step would never end.
    EXPECT_EQ(w.again, 3);
}

TEST_F(SchedulerTest, UnknownOperationIsAProgrammingError) {
    auto& spy = world.object("s").add<Spy>();
    // The bad name is refused when the call is scheduled, not a second later when it would be due.
    EXPECT_THROW(spy.callLater("Tock", 1.0), std::logic_error);
}

TEST_F(SchedulerTest, CallsAndRoutinesDieWithTheirOwner) {
    auto& o = world.object("o");
    auto& spy = o.add<Spy>();
    auto& w = o.add<Waiter>();
    spy.callLater("Tick", 0.5);
    w.startRoutine(w.sleepTwice(0.5));
    world.scene().destroy(o);
    world.step(1);
    // Goes well past 0.5, when both the call and the routine would have come due.
    world.run(2.0);
    EXPECT_EQ(world.scene().scheduler().pendingCalls(), 0u);
    EXPECT_EQ(world.scene().scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineWaitsInGameTime) {
    auto& w = world.object("w").add<Waiter>();
    w.startRoutine(w.sleepTwice(0.5));
    world.run(2.0, 0.1f);
    ASSERT_EQ(w.wokeAt.size(), 2u);
    EXPECT_NEAR(w.wokeAt[0], 0.5, 0.1 + 1e-6);
    EXPECT_NEAR(w.wokeAt[1], 1.0, 0.1 + 1e-6);
    EXPECT_EQ(world.scene().scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineEndsWhenItsObjectIsDeactivated) {
    auto& o = world.object("o");
    auto& w = o.add<Waiter>();
    w.startRoutine(w.sleepTwice(0.5));
    world.run(0.6);
    o.setActive(false);
    world.run(1.0);
    o.setActive(true);
    world.run(1.0);
    // The first wake-up came near 0.5, before the object was switched off. Activating it again
    // does not resume the routine, so the second never comes.
    EXPECT_EQ(w.wokeAt.size(), 1u);
}

TEST_F(SchedulerTest, NextFrameWaitsExactlyOneFrame) {
    auto& w = world.object("w").add<Waiter>();
    world.step(1);
    // Taken before the routine starts, so its wake-ups are expected 1, 2 and 3 frames later; the
    // other two steps must add nothing.
    long long startFrame = world.engine().clock().frameCount();
    w.startRoutine(w.nextFrames(3));
    world.step(5);
    ASSERT_EQ(w.wokeAt.size(), 3u);
    EXPECT_EQ(w.wokeAt[0], startFrame + 1);
    EXPECT_EQ(w.wokeAt[2], startFrame + 3);
}

TEST_F(SchedulerTest, ARoutineThatThrowsIsLoggedAndEnds) {
    LogCapture logs;
    auto& t = world.object("t").add<Thrower>();
    t.startRoutine(t.boom());
    // The exception must not escape from here; it ends the routine and leaves one error in the
    // log.
    world.run(0.5);
    EXPECT_EQ(world.scene().scheduler().runningRoutines(), 0u);
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("kaboom"), std::string::npos);
}

}  // namespace
}  // namespace zf::test
