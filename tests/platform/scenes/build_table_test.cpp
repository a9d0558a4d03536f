/*
 * Checks how the scene list in build.json becomes a lookup table, and how a malformed list is
 * refused. The tests hand JSON text to SceneFile::parse and its result to BuildTable::fromFile.
 * One follows a good list through lookups by index and by name. The other runs a list of bad
 * inputs and compares the file, place and problem carried by the SceneLoadError.
 */
#include "platform/scenes/build_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scenes/scene_load_error.h"

namespace zf {
namespace {

using testing::HasSubstr;

TEST(BuildTable, TheIndexIsThePlaceInTheList) {
    BuildTable table = BuildTable::fromFile(SceneFile::parse("build.json", R"({"scenes": [
        {"name": "menu", "file": "menu.json"}, {"name": "levels", "file": "level_select.json"},
        {"name": "level1", "file": "levels/level1.json"}]})"));
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.name(1), "levels");
    EXPECT_EQ(table.file(2), "levels/level1.json");
    EXPECT_EQ(table.indexOf("level1"), 2);
    EXPECT_EQ(table.indexOf("menu"), 0);
    EXPECT_FALSE(table.indexOf("arena"));
    // With three entries the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(table.name(3), std::out_of_range);
}

struct BrokenTable {
    const char* name;
    const char* text;
    // A JSON Pointer into the table. It is empty when the fault lies with the document as a whole,
    // and a duplicate name is placed at the second entry, not the first.
    std::string path;
    // Part of the expected message, matched as a substring, so the wording around it may change.
    std::string problem;
};

TEST(BuildTable, EachBrokenTableNamesThePlace) {
    const std::vector<BrokenTable> cases = {
        {"not an object", "[]", "", "expected an object"},
        {"no list", "{}", "", "missing \"scenes\""},
        {"unknown key", R"({"scenes": [], "extra": 1})", "/extra", "unknown key"},
        {"list not an array", R"({"scenes": {}})", "/scenes", "expected an array of scenes"},
        {"entry not an object", R"({"scenes": ["menu"]})", "/scenes/0", "expected {\"name\": NAME"},
        {"missing file", R"({"scenes": [{"name": "menu"}]})", "/scenes/0", "missing \"file\""},
        {"empty name", R"({"scenes": [{"name": "", "file": "a.json"}]})", "/scenes/0/name", "non-empty string"},
        {"unknown entry key", R"({"scenes": [{"name": "a", "file": "a.json", "index": 0}]})", "/scenes/0/index",
         "unknown key"},
        {"duplicate name", R"({"scenes": [{"name": "a", "file": "a.json"}, {"name": "a", "file": "b.json"}]})",
         "/scenes/1/name", "duplicate scene name \"a\" (also at /scenes/0)"},
        {"file above the folder", R"({"scenes": [{"name": "a", "file": "../../progress.db"}]})", "/scenes/0/file",
         "inside the scenes folder, got \"../../progress.db\""},
        {"absolute file", R"({"scenes": [{"name": "a", "file": "/etc/passwd"}]})", "/scenes/0/file",
         "inside the scenes folder"},
    };
    for (const BrokenTable& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BuildTable::fromFile(SceneFile::parse("build.json", c.text));
            // Reached only if nothing was thrown. ADD_FAILURE records the failure without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SceneLoadError& e) {
            EXPECT_EQ(e.file(), "build.json");
            EXPECT_EQ(e.path(), c.path);
            EXPECT_THAT(e.problem(), HasSubstr(c.problem));
        }
    }
}

}  // namespace
}  // namespace zf
