/*
 * Compares parseJsonText with nlohmann::json::parse on accepted text, and checks the JsonError it
 * throws on refused text. Each row of the refusal table holds a text, the place the error must
 * report and how its problem must begin. Places are slash-separated paths of keys and zero-based
 * array indexes, except for a syntax error, which gives a line and column.
 */
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include "platform/core/json_error.h"

namespace zf {
namespace {

TEST(JsonReader, ReadsWhatTheLibraryReads) {
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value and past the signed
    // range.
    const std::string text = R"({"a": [1, -2, 3.5, "x", null, true, {"b": [[], {}]}], "c": {"d": 18446744073709551615}})";
    EXPECT_EQ(parseJsonText(text, "f.json"), nlohmann::json::parse(text));
    EXPECT_EQ(parseJsonText("7", "f.json"), 7);
}

TEST(JsonReader, RefusalsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;
        std::string place;
        std::string problem;
    };
    // In "/x/1/1/k", x is a key, index 1 picks [1, {...}], index 1 of that picks the object, and k
    // is the key that repeats.
    const std::vector<Case> cases = {
        {"a repeated key", R"({"a": 1, "a": 2})", "/a", "duplicate key"},
        {"a repeated key deep in arrays", R"({"x": [0, [1, {"k": 1, "j": 2, "k": 3}]]})", "/x/1/1/k", "duplicate key"},
        {"equal keys in sibling objects are fine, the third repeats", R"([{"k": 1}, {"k": 2}, {"k": 3, "k": 4}])", "/2/k",
         "duplicate key"},
        {"a number past a double", R"({"close_after": 1e999})", "/close_after", "the number 1e999 is past the range of a double"},
        {"a negative one in an array", R"({"p": [0, 1, -1e400]})", "/p/2", "the number -1e400 is past the range of a double"},
        {"after a closed array", R"([[1, 2], [3], 1e999])", "/2", "the number 1e999 is past the range of a double"},
        {"too deep", std::string(70, '['), "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
         "nested deeper than 64 levels of objects and arrays"},
        {"a syntax error", "{\n  \"a\": 1,\n  oops", "line 3, column 3", "JSON syntax error while parsing object key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseJsonText(c.text, "f.json");
            // Reached only when nothing was thrown; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.file(), "f.json");
            EXPECT_EQ(e.place(), c.place);
            // rfind with position 0 matches only at the start, so the problem may go on with
            // further detail.
            EXPECT_EQ(e.problem().rfind(c.problem, 0), 0u) << e.problem();
            EXPECT_EQ(std::string(e.what()).rfind("f.json: " + c.place + ": ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace zf
