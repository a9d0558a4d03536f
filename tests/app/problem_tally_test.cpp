/*
 * Feeds a tally repeated and oversized entries and checks that it groups them by kind, in the
 * order the kinds first came, with a bounded line for a long entry.
 */
#include "app/problem_tally.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ProblemTally, EachKindIsSaidOnceWithItsCountAndFirstExample) {
    ProblemTally tally;
    EXPECT_TRUE(tally.lines().empty());
    tally.add("no such control or key", "keys/Jump = \"Q1\"");
    EXPECT_EQ(tally.lines(), std::vector<std::string>{"keys/Jump = \"Q1\": no such control or key; ignored"})
        << "a single one reads as before";

    // One entry is already in, so the count reaches 300001 while the example stays the first.
    for (int i = 0; i < 300'000; ++i) tally.add("no such control or key", "keys/c" + std::to_string(i) + " = \"?\"");
    tally.add("no such control or pad button", std::string("gamepad/A = \"") + std::string(1000, 'x') + "\"");
    const std::vector<std::string> lines = tally.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "300001 entries: no such control or key; ignored (the first: keys/Jump = \"Q1\")");
    EXPECT_EQ(lines[1].rfind("gamepad/A", 0), 0u) << lines[1];
    EXPECT_LT(lines[1].size(), 160u) << "a long entry is cut";
}

}  // namespace
}  // namespace app
