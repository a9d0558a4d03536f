/*
 * Follows messages through a small tree: root has the children mid and sibling, and leaf sits
 * under mid. Each of the four carries a Spy that writes labelled entries to a shared journal, and
 * the tests read receivers and their order from it. The journal outlives a single delivery, so it
 * is cleared wherever earlier entries would mix with the ones being checked. Direct sends are
 * checked at once, while posted messages need a world step to arrive.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/journal.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

// Posts one upward ping in its first frame; the flag keeps later frames quiet. The target must be
// set before that frame, because it is dereferenced without a check.
struct Poster : ComponentOf<Poster> {
    static constexpr const char* kClassName = "Poster";
    static void describe(ClassBuilder<Poster>&) {}
    Ref<SceneObject> target;
    bool posted = false;
    void everyFrame() override {
        if (posted) return;
        posted = true;
        post(*target, kPing, MessageArg{1.0f}, Delivery::Upwards);
        // Written after post returns, so a delivery made inside post would put "leaf:ping" ahead
        // of "posted".
        journal().push_back("posted");
    }
};

class MessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        root = &world.object("root");
        mid = &world.object("mid", root);
        leaf = &world.object("leaf", mid);
        sibling = &world.object("sibling", root);
        for (auto [o, label] : {std::pair{root, "root"}, {mid, "mid"}, {leaf, "leaf"}, {sibling, "sibling"}})
            o->add<Spy>().label = label;
        // Adding the Spies can itself leave entries, so each test starts from an empty journal.
        journal().clear();
    }
    // Keeps the entries that end in ":ping" and cuts off those five characters, so "leaf:ping"
    // becomes "leaf". Journal order is kept.
    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (auto& l : journal())
            if (l.ends_with(":ping")) out.push_back(l.substr(0, l.size() - 5));
        return out;
    }
    TestWorld world;
    SceneObject *root{}, *mid{}, *leaf{}, *sibling{};
};

TEST_F(MessagingTest, DeliveryReachesTheRightObjects) {
    send(*leaf, kPing, 1.0f);
    EXPECT_EQ(pings(), (std::vector<std::string>{"leaf"}));
    journal().clear();
    sendUpwards(*leaf, kPing, 1.0f);
    EXPECT_EQ(pings(), (std::vector<std::string>{"leaf", "mid", "root"}));
    journal().clear();
    broadcast(*root, kPing, 1.0f);
    // A parent comes before its children, and mid's whole branch is finished before sibling gets
    // its turn.
    EXPECT_EQ(pings(), (std::vector<std::string>{"root", "mid", "leaf", "sibling"}));
}

TEST_F(MessagingTest, NoReceiverIsFine) {
    auto& bare = world.object("bare");
    EXPECT_NO_THROW(send(bare, kPing, 2.0f));
    EXPECT_NO_THROW(sendUpwards(bare, kHello));
}

TEST_F(MessagingTest, ArgumentsConvertOrAreRefused) {
    LogCapture logs;
    send(*leaf, kPing, 3);  // an integer widens to the float the receiver takes
    EXPECT_FLOAT_EQ(leaf->get<Spy>()->pinged, 3.0f);
    send(*leaf, kPing, std::string("three"));
    // The text cannot become a float, so the receiver is not called and the 3 from the send before
    // stays.
    EXPECT_FLOAT_EQ(leaf->get<Spy>()->pinged, 3.0f);
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("Ping"), std::string::npos);
}

TEST_F(MessagingTest, DisabledComponentsStillReceiveButInactiveObjectsDoNot) {
    leaf->get<Spy>()->setEnabled(false);
    send(*leaf, kPing, 1.0f);
    EXPECT_EQ(pings(), (std::vector<std::string>{"leaf"}));
    journal().clear();
    // Only mid is switched off, but leaf below it becomes inactive too, which leaves root as the
    // one receiver.
    mid->setActive(false);
    sendUpwards(*leaf, kPing, 1.0f);
    EXPECT_EQ(pings(), (std::vector<std::string>{"root"}));
}

TEST_F(MessagingTest, PostedMessagesArriveAfterTheFrameSteps) {
    world.object("poster").add<Poster>().target = leaf;
    world.step(1);
    // Gives the index of the first matching entry, so a smaller number means earlier.
    auto at = [&](const std::string& s) { return std::find(journal().begin(), journal().end(), s) - journal().begin(); };
    EXPECT_LT(at("posted"), at("leaf:ping"));
    EXPECT_LT(at("leaf:late"), at("leaf:ping"));
    // Posted messages are delivered before the GUI layout of the same frame.
    EXPECT_LT(at("root:ping"), at("root:gui-layout"));
}

TEST_F(MessagingTest, APostToAnObjectDestroyedMeanwhileIsDropped) {
    post(*leaf, kPing, MessageArg{1.0f});
    world.scene().destroy(*leaf);
    // The object is removed while the message still waits in the queue, so the step finds a post
    // without a target.
    world.scene().flushDestroyed();
    EXPECT_NO_THROW(world.step(1));
    EXPECT_TRUE(pings().empty());
}

TEST_F(MessagingTest, RegistryKnowsDeclaredMessages) {
    Registry r;
    r.add<Spy>();
    // Compares addresses: the registry hands back the declared message object itself, not an equal
    // one.
    EXPECT_EQ(r.findMessage("Ping"), &kPing);
    EXPECT_EQ(r.findMessage("Pong"), nullptr);
    EXPECT_NE(r.findClass("Spy"), nullptr);
}

}  // namespace
}  // namespace zf::test
