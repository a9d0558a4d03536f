/*
 * Records the trigger and contact events that objects receive and compares them, in order, with
 * the expected lines. EventLog components all write to one shared list, so the order between
 * objects is tested as well as the events themselves. Tests move a body, run physics steps and
 * read the list, which has to be cleared first wherever earlier lines would get in the way. Two
 * small components destroy an object from inside an event, to pin down what is still delivered
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/contact.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace zf::test {
namespace {

// One list for the whole process. It outlives the objects that write to it, so lines from
// destroyed ones can still be read, and it outlives each test, which is why both fixtures clear it
// in SetUp.
std::vector<std::string>& eventLog() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes every physics event its object receives as "object event other".
class EventLog : public ComponentOf<EventLog> {
public:
    static constexpr const char* kClassName = "EventLog";
    static void describe(ClassBuilder<EventLog>&) {}

    void onEnterTrigger(Collider& other) override { note("enter", other); }
    void onStayInTrigger(Collider& other) override { note("stay", other); }
    void onLeaveTrigger(Collider& other) override { note("exit", other); }
    void onContactBegin(const Contact& c) override {
        note("contact", *c.other);
        contacts.push_back(c);
    }
    // Copies of the contacts, kept for their details. The collider pointers inside are good only
    // while those colliders exist.
    std::vector<Contact> contacts;

private:
    void note(const char* what, Collider& other) {
        eventLog().push_back(object().name() + " " + what + " " + other.object().name());
    }
};

// Destroys its own object the moment something enters (a pickup being collected).
class SelfDestructs : public ComponentOf<SelfDestructs> {
public:
    static constexpr const char* kClassName = "SelfDestructs";
    static void describe(ClassBuilder<SelfDestructs>&) {}
    // Called while the event is still being delivered, so the object's other components may yet
    // hear the same event.
    void onEnterTrigger(Collider&) override { scene().destroy(object()); }
};

// Destroys whatever enters (a kill zone).
class DestroysVisitors : public ComponentOf<DestroysVisitors> {
public:
    static constexpr const char* kClassName = "DestroysVisitors";
    static void describe(ClassBuilder<DestroysVisitors>&) {}
    void onEnterTrigger(Collider& other) override { scene().destroy(other.object()); }
};

// A trigger box "zone" at the origin and a kinematic ball that game code walks through it.
class TriggerEventsTest : public PhysicsTestScene, public ::testing::Test {
protected:
    void SetUp() override {
        eventLog().clear();
        SceneObject& z = box("zone", {0, 0, 0}, {2, 2, 2});
        z.get<BoxCollider>()->isTrigger = true;
        z.add<EventLog>();
        // The zone spans -1 to 1 and the ball's radius is 0.5, so they overlap while the ball's x
        // is between -1.5 and 1.5: -1 is inside, -3 and 3 are outside.
        SceneObject& b = sphere("ball", {-5, 0, 0}, 0.5f);
        b.add<RigidBody>().isKinematic = true;
        b.add<EventLog>();
    }
    // Looks the ball up on each call and dereferences the result, so it must not be used once the
    // ball has been destroyed.
    RigidBody& ball() { return *scene().find("ball")->get<RigidBody>(); }
    // The events of one step with the ball moved to x first.
    std::vector<std::string> stepWithBallAt(float x) {
        // Clearing first drops lines from set-up and earlier steps. The list is returned by value,
        // so a later clear doesn't touch a result already taken.
        eventLog().clear();
        ball().moveTo({x, 0, 0});
        steps(1);
        return eventLog();
    }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerEventsTest, EnterStayExitInOrderOverSeveralSteps) {
    EXPECT_EQ(stepWithBallAt(-3.0f), Lines{});
    EXPECT_EQ(stepWithBallAt(-1.0f), (Lines{"zone enter ball", "ball enter zone"}));
    EXPECT_EQ(stepWithBallAt(0.0f), (Lines{"zone stay ball", "ball stay zone"}));
    EXPECT_EQ(stepWithBallAt(0.5f), (Lines{"zone stay ball", "ball stay zone"}));
    EXPECT_EQ(stepWithBallAt(3.0f), (Lines{"zone exit ball", "ball exit zone"}));
    EXPECT_EQ(stepWithBallAt(4.0f), Lines{});
    // Coming back after an exit counts as a new enter, not a stay.
    EXPECT_EQ(stepWithBallAt(0.0f), (Lines{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerEventsTest, LeavingOneTriggerComesBeforeEnteringTheNext) {
    SceneObject& next = box("next", {10, 0, 0}, {2, 2, 2});
    next.get<BoxCollider>()->isTrigger = true;
    stepWithBallAt(0.0f);
    // One step takes the ball from the first box into the second, so both events fall in the same
    // step. "next" carries no EventLog, hence three lines and not four.
    EXPECT_EQ(stepWithBallAt(10.0f), (Lines{"zone exit ball", "ball exit zone", "ball enter next"}));
}

TEST_F(TriggerEventsTest, AColliderSwitchedOffInsideReportsExitOnceAndNothingMore) {
    stepWithBallAt(0.0f);
    eventLog().clear();
    scene().find("ball")->get<SphereCollider>()->setEnabled(false);
    // Disabling the collider must not call the listeners on the spot; the exit comes with the next
    // step, once to each side.
    EXPECT_EQ(eventLog(), Lines{}) << "exits wait for the physics step";
    steps(1);
    EXPECT_EQ(eventLog(), (Lines{"zone exit ball", "ball exit zone"}));
    eventLog().clear();
    steps(3);
    EXPECT_EQ(eventLog(), Lines{});
    scene().find("ball")->get<SphereCollider>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(eventLog(), (Lines{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerEventsTest, ATriggerDeactivatedAroundABodyReportsExit) {
    stepWithBallAt(0.0f);
    eventLog().clear();
    scene().find("zone")->setActive(false);
    steps(1);
    // The zone's own log is inactive with its object; the ball still hears that it left.
    EXPECT_EQ(eventLog(), (Lines{"ball exit zone"}));
}

TEST_F(TriggerEventsTest, AnObjectDestroyedInItsOwnTriggerEventStopsReceiving) {
    SceneObject& pickup = box("pickup", {10, 0, 0}, {1, 1, 1});
    pickup.get<BoxCollider>()->isTrigger = true;
    // Added ahead of the EventLog, so the object is already marked for destruction when its log
    // gets the same enter event.
    pickup.add<SelfDestructs>();
    pickup.add<EventLog>();
    eventLog().clear();
    // The move from -5 to 10 crosses the zone at the origin, yet no zone line is expected: passing
    // over a trigger within one step sets nothing off.
    ball().moveTo({10, 0, 0});
    // Two physics steps in one frame: the second comes while the pickup is marked but not gone.
    step(1, 2 * kStep);
    EXPECT_EQ(eventLog(), (Lines{"ball enter pickup", "pickup enter ball", "ball stay pickup", "ball exit pickup"}))
        << "its siblings hear the event it died in, then it hears nothing; the ball hears it leave when it goes";
    EXPECT_EQ(scene().find("pickup"), nullptr);
    EXPECT_EQ(stepWithBallAt(10.0f), Lines{});
}

TEST_F(TriggerEventsTest, AVisitorDestroyedByTheTriggerGetsNoMoreEvents) {
    scene().find("zone")->add<DestroysVisitors>();
    // The zone's EventLog was added before DestroysVisitors and writes its enter line first. The
    // ball is destroyed by the time its own turn comes, so "ball enter zone" is missing, while the
    // zone still hears the exit in the same call.
    EXPECT_EQ(stepWithBallAt(0.0f), (Lines{"zone enter ball", "zone exit ball"}));
    EXPECT_EQ(scene().find("ball"), nullptr);
    steps(2);
    EXPECT_EQ(eventLog(), (Lines{"zone enter ball", "zone exit ball"}));
}

TEST_F(TriggerEventsTest, TheCapsuleMoverSetsOffTriggers) {
    CapsuleMover& player = mover({-5, -1, -3});
    player.object().add<EventLog>();
    eventLog().clear();
    // The argument is a displacement: from (-5, -1, -3) it leads to (0, -1, 0), in the zone. Taken
    // as a position, (5, 0, 3) would lie outside it.
    player.move({5, 0, 3});
    steps(1);
    EXPECT_EQ(eventLog(), (Lines{"zone enter player", "player enter zone"}));
}

class ContactTest : public PhysicsTestScene, public ::testing::Test {
protected:
    void SetUp() override { eventLog().clear(); }
};

TEST_F(ContactTest, AFallingBodyBeginsOneContactWithTheGround) {
    floor().add<EventLog>();
    SceneObject& crate = box("crate", {0, 1.5f, 0}, {1, 1, 1});
    crate.add<RigidBody>();
    auto& log = crate.add<EventLog>();
    steps(100);
    EXPECT_EQ(eventLog(), (Lines{"floor contact crate", "crate contact floor"}));
    // Fatal on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(log.contacts.size(), 1u);
    const Contact& c = log.contacts.front();
    EXPECT_EQ(&c.other->object(), scene().find("floor"));
    EXPECT_EQ(&c.thisCollider->object(), &crate);
    EXPECT_NEAR(glm::length(c.normal - Vec3(0, 1, 0)), 0.0f, 1e-3f) << "pointing from the floor to the crate";
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    // It fell one metre: about 4.4 m/s, and the floor rose toward it at that speed.
    EXPECT_GT(c.relativeVelocity.y, 4.0f);
    // The bounds bracket sqrt(2 * 9.81 * 1) = 4.43. The sign is that of the other body's velocity
    // less this one's: 0 - (-4.43) is positive.
    EXPECT_LT(c.relativeVelocity.y, 4.8f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, TriggersAndStaticPairsMakeNoContacts) {
    floor().add<EventLog>();
    // Two metres tall and centred at y = 1, the wall stands exactly on the floor, giving a
    // touching pair in which neither has a body.
    box("wall", {0, 1, 0}, {1, 2, 1}).add<EventLog>();
    SceneObject& zone = box("zone", {0, 0.5f, 3}, {2, 2, 2});
    zone.get<BoxCollider>()->isTrigger = true;
    zone.add<RigidBody>().isKinematic = true;
    steps(5);
    // The logs would write trigger lines too, so an empty list rules out both kinds of event.
    EXPECT_EQ(eventLog(), Lines{});
}

}  // namespace
}  // namespace zf::test
