/*
 * Exercises the settings file from saving to loading, in temporary folders. Loading reports
 * through two channels: a problem when the file as a whole is refused and the defaults are used,
 * and a notice when unknown keys are skipped and the rest stands. What happens to the file differs
 * too: a broken one is kept aside and replaced, a pipe stays where it is, and a missing one is not
 * created.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

std::string read(const std::filesystem::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SettingsTest, SavedSettingsComeBack) {
    zf::test::TempDir dir;
    Settings s;
    // 2.5, 0.25 and 0.75 are exact in binary, so the equality below does not depend on rounding in
    // the text.
    s.lookSensitivity = 2.5f;
    s.invertLook = true;
    s.fieldOfView = 90.0f;
    s.masterVolume = 0.25f;
    s.renderScale = 0.75f;
    s.autoRenderScale = false;
    s.fullscreen = true;
    s.vsync = false;
    s.keys["Jump"] = "F";
    std::string error;
    // Neither folder exists yet, so the save has to create both levels.
    ASSERT_TRUE(saveSettings(dir.path() / "new" / "folder", s, error)) << error;
    const LoadedSettings back = loadSettings(dir.path() / "new" / "folder");
    EXPECT_FALSE(back.problem);
    EXPECT_EQ(back.settings, s);
}

TEST(SettingsTest, ASaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
    zf::test::TempDir dir;
    Settings s;
    s.fieldOfView = 90.0f;
    std::string error;
    ASSERT_TRUE(saveSettings(dir.path(), s, error)) << error;
    const std::string before = read(dir.path() / "settings.json");
    s.fieldOfView = 100.0f;
    {
        // The inner block ends the simulated full disk before the file is read back. The message
        // expected below, File too large, is the system's text for EFBIG, a write past a size
        // limit, not the text for a disk without space.
        zf::test::FullDisk full(16);
        EXPECT_FALSE(saveSettings(dir.path(), s, error));
    }
    EXPECT_NE(error.find("cannot write " + (dir.path() / "settings.json").string() + " (File too large)"), std::string::npos)
        << error;
    EXPECT_EQ(read(dir.path() / "settings.json"), before) << "not a file of 0 bytes";
    EXPECT_EQ(loadSettings(dir.path()).settings.fieldOfView, 90.0f);
    EXPECT_FALSE(loadSettings(dir.path()).problem);
}

TEST(SettingsTest, NoFileGivesTheDefaultsAndWritesNothing) {
    zf::test::TempDir dir;
    const LoadedSettings loaded = loadSettings(dir.path());
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.settings, Settings{});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json"));
}

TEST(SettingsTest, ABrokenFileIsReportedKeptAsideAndReplacedByTheDefaults) {
    struct Case {
        const char* text;
        const char* said;
    };
    // In the first case the column is 4 because the n in column 3 could still begin null, while
    // the o after it cannot continue it. 1e999 is valid JSON grammar, but a double ends near
    // 1.8e308.
    const Case cases[] = {
        {"{ not json", "at line 1, column 4: JSON syntax error"},
        {R"({"vsync": true, "vsync": false})", "at /vsync: duplicate key"},
        {R"({"fieldOfView": 1e999})", "at /fieldOfView: the number 1e999 is past the range of a double"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"fieldOfView": "wide"})", "\"fieldOfView\" must be a number"},
        {R"({"renderScale": 0.1})", "\"renderScale\" is 0.1"},
        {R"({"vsync": 1})", "\"vsync\" must be true or false"},
        {R"({"keys": {"Jump": 5}})", "\"keys\"/\"Jump\" must be a name"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the .broken file of an earlier case from satisfying the
        // checks.
        zf::test::TempDir dir;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before it is loaded.
        std::ofstream(dir.path() / "settings.json") << c.text;
        const LoadedSettings loaded = loadSettings(dir.path());
        ASSERT_TRUE(loaded.problem) << c.text;
        EXPECT_NE(loaded.problem->find(c.said), std::string::npos) << *loaded.problem;
        EXPECT_NE(loaded.problem->find("settings.json.broken"), std::string::npos) << *loaded.problem;
        EXPECT_EQ(loaded.settings, Settings{});
        EXPECT_EQ(read(dir.path() / "settings.json.broken"), c.text) << "the player's file is kept as it was";
        EXPECT_EQ(loadSettings(dir.path()).settings, Settings{}) << "the defaults now stand in its place";
        EXPECT_FALSE(loadSettings(dir.path()).problem);
    }
}

TEST(SettingsTest, APipeInTheFilesPlaceIsNotWaitedForAndLeftAlone) {
    zf::test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "settings.json").c_str(), 0600), 0);
    const LoadedSettings loaded = loadSettings(dir.path());  // opening the pipe would wait for a writer for good
    ASSERT_TRUE(loaded.problem);
    EXPECT_NE(loaded.problem->find("settings.json: it cannot be read (is a pipe (FIFO), not a regular file"), std::string::npos)
        << *loaded.problem;
    EXPECT_EQ(loaded.settings, Settings{});
    // The pipe is neither moved aside nor replaced by the defaults, unlike a regular file with bad
    // content.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.broken"));
}

TEST(SettingsTest, UnknownKeysAreNamedAndTheOtherSettingsStand) {
    zf::test::TempDir dir;
    std::ofstream(dir.path() / "settings.json") << R"({"fieldOfVeiw": 90, "invertLook": true})";
    const LoadedSettings loaded = loadSettings(dir.path());
    EXPECT_FALSE(loaded.problem);
    ASSERT_TRUE(loaded.notice);
    EXPECT_NE(loaded.notice->find("settings.json: unknown key \"fieldOfVeiw\" ignored"), std::string::npos) << *loaded.notice;
    EXPECT_TRUE(loaded.settings.invertLook);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json")) << "a typo does not cost the player the file";

    std::string many = "{";
    for (int i = 0; i < 1000; ++i) many += "\"k" + std::to_string(i) + "\": 1,";
    // Turns the last comma into the closing brace, which makes the text valid JSON with the keys
    // k0 to k999. Of these 1000, 995 are only counted in the notice, which keeps it under 300
    // characters.
    many.back() = '}';
    std::ofstream(dir.path() / "settings.json", std::ios::trunc) << many;
    const LoadedSettings junk = loadSettings(dir.path());
    ASSERT_TRUE(junk.notice);
    EXPECT_NE(junk.notice->find("and 995 more"), std::string::npos) << *junk.notice;
    EXPECT_LT(junk.notice->size(), 300u);
}

TEST(SettingsTest, AbsentFieldsKeepTheirDefaults) {
    const Settings s = settingsFromJson(nlohmann::json::parse(R"({"invertLook": true})"));
    Settings expected;
    expected.invertLook = true;
    EXPECT_EQ(s, expected);
}

}  // namespace
}  // namespace app
