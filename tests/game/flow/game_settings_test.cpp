/*
 * Checks that GameSettings::readFile accepts the shipped settings file with its texts filled in,
 * and that it rejects damaged or absent files with a std::runtime_error whose message helps find
 * the mistake.
 */
#include "game/flow/game_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace game {
namespace {

TEST(GameSettings, TheShippedFileHasEverySetting) {
    const GameSettings s = GameSettings::readFile(std::filesystem::path(ZF_CONTENT_DIR) / GameSettings::kFileName);
    EXPECT_FALSE(s.storePageAddress.empty());
    EXPECT_FALSE(s.menuStoreAddress.empty());
    EXPECT_FALSE(s.gameTitle.empty());
}

TEST(GameSettings, ABadFileNamesTheKeyAndWhatIsWrong) {
    zf::test::TempDir dir;
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text has a single mistake, so the expected fragment can only come from that one: a
    // missing key, a wrong type, an empty value, an unknown key, a root that is no object, and
    // JSON cut short.
    const Case cases[] = {
        {R"({"storePageAddress": "a", "menuStoreAddress": "b"})", "/gameTitle: missing"},
        {R"({"storePageAddress": "a", "menuStoreAddress": 3, "gameTitle": "t"})", "/menuStoreAddress: expected"},
        {R"({"storePageAddress": "", "menuStoreAddress": "b", "gameTitle": "t"})", "/storePageAddress: expected"},
        {R"({"storePageAddress": "a", "menuStoreAddress": "b", "gameTitle": "t", "title": "x"})", "/title: unknown key"},
        {R"([1, 2])", "expected an object"},
        {R"({"storePageAddress": )", "JSON syntax error"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before it is read.
        std::ofstream(dir / "game_settings.json") << c.text;
        try {
            GameSettings::readFile(dir / "game_settings.json");
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("game_settings.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
    EXPECT_THROW(GameSettings::readFile(dir / "absent.json"), std::runtime_error);
}

}  // namespace
}  // namespace game
