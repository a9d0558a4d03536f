// Hand-made broken content, loaded from another content folder in the middle of a level: every
// error names the file, the JSON path and what was expected, the run exits 2, the level that was
// running stays as it was and the store keeps what it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_app.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The brackets balance, so a depth of 3 gives [[[]]]: the text stays valid JSON and is unusual
// just for its depth.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One scene object with a component field set to `value` (JSON text).
std::string sceneWithField(const std::string& type, const std::string& field, const std::string& value) {
    // The value is pasted in as raw JSON, so a string has to bring its own quotes: 10 becomes a
    // number, "ten" with its quotes a string, and {"ref": "nobody"} an object. The object sits at
    // index 0 and so does its component, which is why the expected paths begin
    // /objects/0/components/0/fields/.
    return R"({"name": "menu", "objects": [{"id": "a", "components": [{"type": ")" + type + R"(", "fields": {")" + field +
           R"(": )" + value + "}}]}]}";
}

// The text goes between the array brackets as it is, so several objects are passed as one string
// with commas between them, as the parent cycle does.
std::string sceneWithObjects(const std::string& objects) { return R"({"name": "menu", "objects": [)" + objects + "]}"; }

// One way to break the content. An empty templateText means the case has no template file, while
// an empty sceneText is itself a case: a scene file of zero bytes.
struct BrokenFile {
    const char* what;
    std::string sceneText;     // the scene the menu button loads, "broken.json"
    std::string templateText;  // templates/broken.json, when the case needs it
    // Each piece is searched for on its own in the one logged message, in no set order, so a row
    // pins the path and the key words without fixing the full wording.
    std::vector<std::string> mentions;
};

// Gives each test its own copy of the content and a store that already holds progress, both in a
// temporary folder, so files can be overwritten freely.
class BrokenFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(ZF_CONTENT_DIR, content, fs::copy_options::recursive);
        // The menu entry of the build table points at the broken file; the level runs until the
        // timeline presses its menu button.
        std::ifstream in(content / "scenes" / "build.json");
        // The whole text is parsed before the same path is opened again for truncation below, so
        // the table is complete in memory by then.
        nlohmann::json table = nlohmann::json::parse(in);
        table["scenes"][0]["file"] = "broken.json";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a run reads it. The other one-line writes here count on the same thing.
        std::ofstream(content / "scenes" / "build.json", std::ios::trunc) << table.dump();
        // The press comes at 0.25 s, well inside the 1.0 s run of the first test, so the broken
        // scene is asked for while level1 is being played.
        std::ofstream(dir.path() / "input.txt") << "0.25 op GamePlay.MenuBtn\n";

        zf::PreferencesStore store(dir.path() / "data" / "progress.db");
        store.setInt("bestScore", 70);
        store.setString("level1cleared", "true");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a store
        // that was not written.
        ASSERT_TRUE(store.save());
        before = store.entries();
    }

    // Members are built in the order they are declared, and content is computed from dir.path(),
    // so dir has to stay above it.
    zf::test::TempDir dir;
    fs::path content = dir.path() / "content";
    std::vector<zf::PrefEntry> before;
};

// Works through the table on one content folder and one store: each row rewrites broken.json,
// plays level1 until the menu button asks for it, then reads the log, the report and the store.
TEST_F(BrokenFilesTest, EveryErrorNamesFilePathAndWhatWasExpectedAndChangesNothing) {
    const std::string big(1 << 20, 'x');
    // The binary row gives its length, 8, because the text holds a zero byte that would end a
    // plain C string early, and its first literal is split so that the E after \x7f is not read as
    // another hex digit. The truncated text is 47 characters long, so "column 4" is a prefix that
    // matches any column from 40 to 49. The parent cycle checks just /objects/, leaving open which
    // of the two objects is named.
    const std::vector<BrokenFile> cases = {
        {"truncated", R"({"name": "menu", "objects": [{"id": "a", "compo)", "", {"broken.json: line 1, column 4", "syntax error"}},
        {"empty", "", "", {"broken.json: line 1, column 1: JSON syntax error", "unexpected end of input"}},
        {"binary", std::string("\x7f" "ELF\x01\x00\xff\xfe", 8), "", {"broken.json: line 1, column 1: JSON syntax error"}},
        {"not UTF-8", "{\"name\": \"caf\xe9\"}", "", {"broken.json: line 1, column 1", "syntax error"}},
        {"a wrong type", sceneWithObjects(R"({"id": "a", "layer": "eight"})"), "",
         {"broken.json: /objects/0/layer: ", "expected"}},
        {"a wrong field type", sceneWithField("GamePlay", "total", R"("ten")"), "",
         {"broken.json: /objects/0/components/0/fields/total: expected an integer", "\"ten\""}},
        {"a missing reference", sceneWithField("GamePlay", "counter", R"({"ref": "nobody"})"), "",
         {"broken.json: /objects/0/components/0/fields/counter", "nobody"}},
        {"an unknown component", sceneWithObjects(R"({"id": "a", "components": [{"type": "Teleporter"}]})"), "",
         {"broken.json: /objects/0/components/0/type", "Teleporter"}},
        {"an unknown field", sceneWithField("GamePlay", "totl", "10"), "",
         {"broken.json: /objects/0/components/0/fields/totl: no field \"totl\" on GamePlay"}},
        {"an unknown object key", sceneWithObjects(R"({"id": "a", "positon": [0, 0, 0]})"), "",
         {"broken.json: /objects/0/positon", "unknown"}},
        {"a cycle of parents", sceneWithObjects(R"({"id": "a", "parent": "b"}, {"id": "b", "parent": "a"})"), "",
         {"broken.json: /objects/", "parent"}},
        {"a template that names itself", sceneWithObjects(R"({"id": "t", "template": "broken"})"),
         R"({"name": "broken", "objects": [{"id": "r"}, {"id": "again", "template": "broken"}]})",
         {"templates/broken.json: /objects/1/template: template \"broken\" places itself: broken -> broken"}},
        {"deep nesting", sceneWithField("GamePlay", "total", nested(50'000)), "",
         {"broken.json: /objects/0/components/0/fields/total/0/0/", "nested deeper than 64 levels"}},
        {"a huge integer", sceneWithField("GamePlay", "total", "99999999999999999999999"), "",
         {"broken.json: /objects/0/components/0/fields/total: expected an integer"}},
        {"a huge float", sceneWithObjects(R"({"id": "a", "position": [0, 1e300, 0]})"), "",
         {"broken.json: /objects/0/position", "expected"}},
        {"a number past a double", sceneWithObjects(R"({"id": "a", "position": [0, 1e400, 0]})"), "",
         {"broken.json: /objects/0/position/1: the number 1e400 is past the range of a double"}},
        {"a repeated key", sceneWithObjects(R"({"id": "a", "id": "b"})"), "", {"broken.json: /objects/0/id: duplicate key"}},
        {"NaN", sceneWithObjects(R"({"id": "a", "position": [NaN, 0, 0]})"), "", {"broken.json: line 1, column", "syntax error"}},
        {"a kill target of 0", sceneWithField("GamePlay", "total", "0"), "",
         {"broken.json: /objects/0/components/0/fields/total: expected an integer of at least 1, got 0"}},
        {"a kill target of -5", sceneWithField("GamePlay", "total", "-5"), "", {"fields/total: expected an integer of at least 1, got -5"}},
        {"a 1 MB string where a number goes", sceneWithField("GamePlay", "total", "\"" + big + "\""), "",
         {"broken.json: /objects/0/components/0/fields/total: expected an integer", "xxx..."}},
        {"a 1 MB component name", sceneWithObjects(R"({"id": "a", "components": [{"type": ")" + big + R"("}]})"), "",
         {"broken.json: /objects/0/components/0/type"}},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Binary mode writes the bytes unchanged, and truncation drops the previous row's text,
        // which may be longer.
        std::ofstream(content / "scenes" / "broken.json", std::ios::binary | std::ios::trunc) << c.sceneText;
        // Clears the template an earlier row may have left. When there is none, remove returns
        // false and reports no error.
        fs::remove(content / "templates" / "broken.json");
        if (!c.templateText.empty()) std::ofstream(content / "templates" / "broken.json") << c.templateText;

        Options o;
        o.headless = true;
        o.scene = "level1";
        o.seconds = 1.0;
        o.dataDir = dir.path() / "data";
        o.contentDir = content;
        o.input = dir.path() / "input.txt";
        o.report = dir.path() / "report.json";
        std::ostringstream out, err;
        // Made anew for each row, before the run, so that the count of errors below belongs to
        // this run alone.
        zf::test::LogCapture log;
        EXPECT_EQ(runGame(o, out, err), 2);
        // Besides checking that the fault is logged once, the ASSERT guards the errors()[0] below:
        // with an empty list the test ends here.
        ASSERT_EQ(log.errors().size(), 1u) << err.str();
        const std::string& message = log.errors()[0];
        for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << m << "\n in: " << message.substr(0, 400);
        // The rows with a 1 MB value give this limit its meaning: 1,048,576 characters went in,
        // and fewer than 600 may come out.
        EXPECT_LT(message.size(), 600u) << "a long value is cut in the message";

        // The report is expected even though the run exits 2; it shows which scene was current
        // when the run stopped.
        std::ifstream in(*o.report);
        nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_EQ(report["scene_name"], "level1") << "the running level stays";
        EXPECT_EQ(report["labels"]["KillCounter"], "Killed 0/10");
        // The level that ran saves what it stored at the end of the run; what was stored before stays.
        const std::vector<zf::PrefEntry> after = zf::PreferencesStore(dir.path() / "data" / "progress.db").entries();
        // The check goes one way: each entry from SetUp must still be there with its value, while
        // entries the level added are allowed.
        for (const zf::PrefEntry& e : before)
            EXPECT_NE(std::find(after.begin(), after.end(), e), after.end()) << e.key << ": the store keeps what it held";
    }
}

// The broken scene is the first one loaded here, so the message is looked for in err, not in the
// captured log as when a load fails during play.
TEST_F(BrokenFilesTest, TemplatesInsideTemplatesStopAtSixteenDeep) {
    // d0 places d1, which places d2, ...: each level copies all below it, so the depth is limited.
    for (int i = 0; i < 20; ++i)
        std::ofstream(content / "templates" / ("d" + std::to_string(i) + ".json"))
            << R"({"objects": [{"id": "r"}, {"id": "in", "template": "d)" << i + 1 << R"("}]})";
    // Ends the chain, so the templates neither form a cycle nor name a missing file, and depth is
    // the one thing wrong. The scene places d0 at depth 1, so d15 stands at depth 16 and its own
    // object 1 would place d16 at depth 17, past the limit.
    std::ofstream(content / "templates" / "d20.json") << R"({"objects": [{"id": "r"}]})";
    std::ofstream(content / "scenes" / "broken.json") << sceneWithObjects(R"({"id": "t", "template": "d0"})");
    Options o;
    o.headless = true;
    o.scene = "menu";
    o.contentDir = content;
    o.dataDir = dir.path() / "data";
    std::ostringstream out, err;
    EXPECT_EQ(runGame(o, out, err), 2);
    EXPECT_NE(err.str().find("templates/d15.json: /objects/1/template: templates placed more than 16 deep"),
              std::string::npos)
        << err.str().substr(0, 500);
}

TEST_F(BrokenFilesTest, ABrokenAnimationSoundSkinOrPictureStopsTheRunWithTwo) {
    struct Case {
        const char* what;
        fs::path file;
        std::string text;
        std::string said;
    };
    // Built inside the test because the paths start from the fixture's content folder. Object 1 of
    // a chain is not involved here: each row damages a single asset file that level1 is run with.
    const std::vector<Case> cases = {
        {"an animation file", content / "anims" / "zombie.json", R"({"clips": [{"name": "walk", "length": 1e999}]})",
         "zombie.json: at /clips/0/length: the number 1e999 is past the range of a double"},
        {"a sound", content / "sounds" / "shot.wav", "RIFF, but no more", "shot.wav"},
        {"a skin", content / "skins" / "menu_skin.json", R"({"customStyles": {}, "customStyles": {}})",
         "menu_skin.json: /customStyles: duplicate key"},
        {"a picture", content / "textures" / "btn_back.png", "not a picture", "btn_back.png: not a readable PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's member of the same name: here it is the original bytes of the file,
        // kept so that they can be put back.
        std::string before;
        {
            std::ifstream in(c.file, std::ios::binary);
            std::stringstream kept;
            // A missing or empty file inserts no characters, which leaves the text empty; the
            // restore step below reads that as nothing to put back.
            kept << in.rdbuf();
            before = kept.str();
        }
        std::ofstream(c.file, std::ios::binary | std::ios::trunc) << c.text;
        Options o;
        o.headless = true;
        o.scene = "level1";
        // A short run with no timeline: the menu button is not pressed, so the faults come from
        // level1 and its assets.
        o.seconds = 0.1;
        o.contentDir = content;
        o.dataDir = dir.path() / "data";
        std::ostringstream out, err;
        zf::test::LogCapture log;
        EXPECT_EQ(runGame(o, out, err), 2);
        // Said once, by name, where it was met; the run's own last word only counts it (both reach
        // a person on the same stream).
        const auto named = std::count_if(log.errors().begin(), log.errors().end(),
                                         [&](const std::string& line) { return line.find(c.said) != std::string::npos; });
        EXPECT_EQ(named, 1) << err.str();
        EXPECT_EQ(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("1 content file cannot be used"), std::string::npos) << err.str();
        // The checks above do not stop the test, so the file is restored even after one fails.
        // Without this the next row would have two unusable files and the expected count of 1
        // would be wrong.
        if (before.empty()) fs::remove(c.file);
        else std::ofstream(c.file, std::ios::binary | std::ios::trunc) << before;
    }
}

}  // namespace
}  // namespace app
