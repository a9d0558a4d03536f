/*
 * Checks the parser that turns a text script of timed lines into a list of input events. A good
 * line is a time in seconds, a verb and its arguments; the result is ordered by time, and lines
 * with equal times keep their order in the text. A bad line throws a TimelineError whose message
 * starts with the file name and line number.
 */
#include "platform/input/input_timeline.h"

#include <gtest/gtest.h>

namespace zf {
namespace {

TEST(InputTimelineTest, ReadsEveryVerb) {
    const std::string text =
        "# a comment line\n"
        "0.5 hold Jump\n"
        "0.0 axis Vertical 1\n"
        "1 tap 640 360   # trailing comment\n"
        "\n"
        "2 op GamePlay.MenuBtn\n"
        "2 op LevelSelect.LoadLevel 3\n"
        "3 send tag:Zombie Damage 25.0\n"
        "3 send Zombie1 Damage 25\n"
        "3 send Zombie1 Note hello\n"
        "4 place Player 1 2 3\n"
        "4 place Player @Zombie1 0 0 2\n"
        "4 place type:creeper @Player\n"
        "5 release Jump\n"
        "6 pref rocketkhit=int:1\n";
    auto events = parseTimeline(text, "t.txt");
    // The text has 15 lines; the comment and the blank one give no event. The indexes below follow
    // the sorted order, so the axis line at 0.0 comes before the hold at 0.5.
    ASSERT_EQ(events.size(), 13u);
    using V = TimelineEvent::Verb;
    EXPECT_EQ(events[0].verb, V::Axis);  // sorted by time, stable
    EXPECT_EQ(events[1].verb, V::Hold);
    // Lines are counted from 1 and the comment line counts too, so this keeps its place in the
    // text, not in the sorted list.
    EXPECT_EQ(events[1].line, 2);
    EXPECT_EQ(events[2].point, Vec2(640, 360));
    // An operation without an argument leaves this empty, which differs from passing 0.
    EXPECT_FALSE(events[3].intArg);
    EXPECT_EQ(events[4].intArg, 3);
    // The spelling picks the type: 25.0 is stored as a float, 25 as an int, and a word as text.
    EXPECT_EQ(std::get<float>(events[5].arg), 25.0f);
    EXPECT_EQ(std::get<int>(events[6].arg), 25);
    EXPECT_EQ(std::get<std::string>(events[7].arg), "hello");
    EXPECT_EQ(events[8].position, Vec3(1, 2, 3));
    EXPECT_EQ(events[9].anchor, "Zombie1");
    EXPECT_EQ(events[9].position, Vec3(0, 0, 2));
    EXPECT_EQ(events[10].name, "type:creeper");
    // An anchor without an offset means exactly at the anchor.
    EXPECT_EQ(events[10].position, Vec3(0));
    EXPECT_EQ(events[12].verb, V::Pref);
    EXPECT_EQ(events[12].name, "rocketkhit=int:1");
}

TEST(InputTimelineTest, ValuesAtTheEdgesOfTheirTypes) {
    // 3.4e38 is just below the largest float, about 3.403e38, and -2147483648 is the lowest 32-bit
    // int. The times are equal, so the events stay in the order written.
    auto events = parseTimeline(
        "1 send A M 3.4e38\n1 send A M -2147483648\n1 send A M 1e5\n1 axis V -3.4e38\n1 send A M 1e3\n1 send A M inf\n", "t");
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(std::get<float>(events[0].arg), 3.4e38f);
    EXPECT_EQ(std::get<int>(events[1].arg), -2147483648);
    EXPECT_EQ(std::get<float>(events[2].arg), 1e5f) << "a number without a dot is a number all the same";
    EXPECT_EQ(events[3].value, -3.4e38f);
    EXPECT_EQ(std::get<float>(events[4].arg), 1000.0f);
    EXPECT_EQ(std::get<std::string>(events[5].arg), "inf") << "a word stays text";
}

// The last word is the value and what stands between the verb and it is the name. That is why
// "axis Mouse X" without a value fails in the next test: X is then read as the number.
TEST(InputTimelineTest, AxisNamesMayHoldSpaces) {
    auto events = parseTimeline("0 axis Mouse X -2.5\n1 axis Mouse ScrollWheel 1\n", "t.txt");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Mouse X");
    EXPECT_FLOAT_EQ(events[0].value, -2.5f);
    EXPECT_EQ(events[1].name, "Mouse ScrollWheel");
    EXPECT_FLOAT_EQ(events[1].value, 1.0f);
}

TEST(InputTimelineTest, ErrorsNameTheLine) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // An argument of send that looks like a number must not fall back to text when it is too big:
    // 99999999999 is above the int limit of 2147483647, and 1e39 is above the float limit.
    const std::vector<Case> cases{
        {"1 jump Jump", "unknown verb \"jump\""},
        {"soon hold Jump", "\"soon\" is not a time"},
        {"-1 hold Jump", "not a time"},
        {"1 hold", "usage"},
        {"1 axis Vertical fast", "\"fast\" is not a number"},
        {"1 axis Vertical", "usage"},
        {"1 axis Mouse X", "\"X\" is not a number"},
        {"1 op GamePlay", "Component.operation"},
        {"1 op GamePlay.MenuBtn two", "\"two\" is not an integer"},
        {"1 place Player 1 2", "usage"},
        {"1 pref", "usage: SECONDS pref KEY=int:V|float:V|string:V"},
        {"1 pref a=int:1 b=int:2", "usage"},
        {"1 place Player @ 1 2 3", "needs a target"},
        {"1", "expected SECONDS VERB ARGS"},
        // Numbers a float cannot hold must not turn into infinities.
        {"1 axis Vertical 1e39", "\"1e39\" is not a number a float can hold"},
        {"1 tap 1e300 5", "\"1e300\""},
        {"1 place Player 0 -4e38 0", "\"-4e38\""},
        {"1e400 hold Jump", "\"1e400\" is not a time"},
        {"nan hold Jump", "\"nan\" is not a time"},
        {"1 send Player Damage 1000000000000000000000000000000000000000000.5", "past the range"},
        {"1 send Player Damage 99999999999", "past the range"},
        {"1 send Player Damage 1e39", "past the range"},
        {"1 op GamePlay.MenuBtn 99999999999", "is not an integer"},
    };
    for (const Case& c : cases) {
        try {
            parseTimeline("0 hold Jump\n" + c.line + "\n", "script.txt");
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const TimelineError& e) {
            std::string what = e.what();
            // rfind from position 0 can match just at the start, so this tests for a prefix.
            EXPECT_EQ(what.rfind("script.txt:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace zf
