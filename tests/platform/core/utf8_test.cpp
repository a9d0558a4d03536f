/*
 * Checks the search for the first invalid UTF-8 byte, the yes-or-no test and the repair of broken
 * text. Each row of the table goes through all three, so they have to agree with one another.
 */
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zf {
namespace {

TEST(Utf8Test, TellsWellFormedTextFromTheRest) {
    struct Case {
        std::string text;
        std::size_t firstBad;  // npos: valid
    };
    const std::size_t ok = std::string::npos;
    // The offset is where the broken sequence starts, not the byte that breaks it: in "ok\xc3\x28"
    // the wrong byte is at 3, but the answer is 2.
    const std::vector<Case> cases = {
        {"", ok},
        {"plain ascii", ok},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\x9f", ok},  // 2, 3 and 4 bytes
        {"\xf4\x8f\xbf\xbf", ok},                          // U+10FFFF, the last code point
        {"caf\xe9", 3},                                     // Latin-1
        {"ab\x80", 2},                                      // a stray continuation byte
        {"\xc3", 0},                                        // cut short
        {"\xe2\x82", 0},
        {"\xc0\xaf", 0},                                    // overlong "/"
        {"\xe0\x80\xaf", 0},                                // overlong, 3 bytes
        {"\xed\xa0\x80", 0},                                // a surrogate
        {"\xf4\x90\x80\x80", 0},                            // past U+10FFFF
        {"\xf5\x80\x80\x80", 0},
        {"ok\xc3\x28", 2},                                  // a continuation byte missing
    };
    for (const Case& c : cases) {
        // For valid text firstInvalidUtf8 returns the length, not npos, so the table's marker is
        // translated here.
        const std::size_t want = c.firstBad == ok ? c.text.size() : c.firstBad;
        EXPECT_EQ(firstInvalidUtf8(c.text), want) << c.text;
        EXPECT_EQ(isValidUtf8(c.text), c.firstBad == ok) << c.text;
        EXPECT_TRUE(isValidUtf8(toValidUtf8(c.text))) << c.text;
    }
    // The single bad byte becomes U+FFFD, three bytes long, and the text after it is kept.
    EXPECT_EQ(toValidUtf8("caf\xe9!"), "caf\xef\xbf\xbd!");
    EXPECT_EQ(toValidUtf8("\xc3\xa9"), "\xc3\xa9");
}

}  // namespace
}  // namespace zf
