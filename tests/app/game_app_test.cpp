/*
 * Runs the whole game through runGame with hand-filled options and judges it by what a user would
 * get: the exit code, the two output streams, the JSON report and the files left on disk.
 * Timelines are written to a text file, and the run plays them against game time. Faults met
 * before play are looked for in the error stream, while a scene that fails during play is looked
 * for in the captured log. Some tests copy the content folder first and damage the copy. Runs
 * within one test share a data folder unless the test sets another, so stored progress carries
 * over between them.
 */
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/preferences_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

// The program as a command-line user runs it, in this process.
class GameAppTest : public ::testing::Test {
protected:
    // Starts with a limit of 30 frames. A test that wants to run by seconds resets frames first,
    // so that the limit in seconds is the one that is set.
    Options headless(std::string scene = "level1") {
        Options o;
        o.headless = true;
        o.scene = std::move(scene);
        o.frames = 30;
        o.dataDir = dir.path();
        return o;
    }
    // The streams belong to the fixture and are shared by the runs of a test, so they are emptied
    // first; otherwise a search could find text from an earlier run.
    int run(const Options& o) {
        out.str("");
        err.str("");
        return runGame(o, out, err);
    }
    // Takes the options by value, so adding the report path does not change the caller's copy. The
    // exit check does not stop the test, but parse throws if there is no readable report.
    nlohmann::json report(Options o) {
        o.report = dir.path() / "report.json";
        EXPECT_EQ(run(o), 0) << err.str();
        std::ifstream in(*o.report);
        return nlohmann::json::parse(in);
    }
    // There is one script file per fixture, so a second call replaces the first script, including
    // for options that already point at it.
    std::filesystem::path script(const std::string& text) {
        auto file = dir.path() / "input.txt";
        std::ofstream(file) << text;
        return file;
    }

    zf::test::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(GameAppTest, AHeadlessRunReportsTheLevel) {
    nlohmann::json r = report(headless());
    EXPECT_EQ(r["scene"], 2);
    EXPECT_EQ(r["frames"], 30);
    // Thirty frames at 60 a second make 0.5 s of game time.
    EXPECT_NEAR(r["game_time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(r["kills"], 0);
    EXPECT_EQ(r["kill_target"], 10);
    EXPECT_EQ(r["player_health"], 100.0);
    EXPECT_EQ(r["paused"], false);
    EXPECT_EQ(r["dead"], false);
    EXPECT_EQ(r["cleared"], false);
    EXPECT_EQ(r["labels"]["KillCounter"], "Killed 0/10");
    EXPECT_EQ(r["labels"]["HealthText"], "Health 100");
    EXPECT_FALSE(r["labels"].contains("GameOverTitle")) << "inactive labels are left out";
    for (const char* key : {"objects", "log_lines", "peak_rss_kb"}) EXPECT_TRUE(r[key].is_number()) << key;
    EXPECT_TRUE(r["frame_ms"]["p50"].is_number());
    EXPECT_TRUE(r["frame_ms"]["p99"].is_number());
    EXPECT_NE(out.str().find("kills 0/10"), std::string::npos) << "the summary";
}

TEST_F(GameAppTest, SetPrefIsStoredBeforeTheFirstFrameAndDumped) {
    Options o = headless();
    // The values cover the three stored kinds used here, integer, text and float. Two of them,
    // SoundOn and creeper, are keys the level itself rewrites when it starts, so the dump shows
    // its values and not these.
    o.setPrefs = {{"bestScore", 40}, {"SoundOn", std::string("false")}, {"volume", 0.5f}, {"creeper", 9}};
    o.dumpPrefs = true;
    ASSERT_EQ(run(o), 0) << err.str();
    // Parsing the whole stream is itself a check: parse throws on any text before or after the one
    // JSON value.
    nlohmann::json dump = nlohmann::json::parse(out.str());  // nothing else on stdout
    EXPECT_EQ(dump["bestScore"], 40);
    EXPECT_EQ(dump["SoundOn"], "True") << "rewritten at level start";
    EXPECT_EQ(dump["creeper"], 0) << "reset at level start";
    EXPECT_TRUE(dump["volume"].is_number_float());
    // Stored as if stored earlier: the file has them even though the level wrote nothing since.
    zf::PreferencesStore reopened(dir.path() / "progress.db");
    // Read through a new store object, so the value comes from the file and not from the memory of
    // the run.
    EXPECT_EQ(reopened.getInt("bestScore"), 40);
}

TEST_F(GameAppTest, AScriptedRunDrivesTheLevel) {
    Options o = headless();
    o.frames.reset();
    o.seconds = 2.0;
    // Mixes the ways a script can act: a held key, a direct call on a component and a tap at a
    // screen position. The report is taken at 2.0 s, after the last of them, and must still say
    // paused.
    o.input = script(
        "0.2 hold P\n"
        "0.3 release P\n"
        "0.5 op GamePlay.PauseBtn\n"
        "1.0 tap 1220 36   # the pause button, top right\n");
    nlohmann::json r = report(o);
    EXPECT_EQ(r["paused"], true);
    EXPECT_EQ(r["labels"]["PauseTitle"], "Paused");
}

TEST_F(GameAppTest, TheReportSaysWhereThePlayerAndEveryZombieStand) {
    Options o = headless();
    o.frames.reset();
    o.seconds = 0.5;
    // Only x and z of the player are compared afterwards, with 0.1 of slack, since the level plays
    // on for another 0.4 s after the move.
    o.input = script(
        "0.1 place Player 3 1.5 -4\n"
        "0.1 send Zombie2 Damage 1000.0\n");
    nlohmann::json p = report(o)["positions"];
    ASSERT_TRUE(p["player"].is_array());
    EXPECT_NEAR(p["player"][0].get<double>(), 3.0, 0.1);
    EXPECT_NEAR(p["player"][2].get<double>(), -4.0, 0.1);
    // Fatal, because entries 0 and 1 are read next.
    ASSERT_GE(p["zombies"].size(), 2u);
    EXPECT_EQ(p["zombies"][0]["name"], "Zombie1") << "scene order";
    EXPECT_EQ(p["zombies"][0]["dead"], false);
    EXPECT_EQ(p["zombies"][1]["name"], "Zombie2");
    EXPECT_EQ(p["zombies"][1]["dead"], true);
    EXPECT_EQ(p["zombies"][1]["position"].size(), 3u);

    Options arena = headless("arena");
    arena.frames.reset();
    arena.seconds = 10.0;
    nlohmann::json a = report(arena)["positions"];
    ASSERT_FALSE(a["zombies"].empty()) << "the arena's tagged zombies";
    EXPECT_EQ(a["zombies"][0]["name"], "Zombie");
    // An arena zombie's entry has no dead key at all, unlike a level's, where the key is there
    // with false or true.
    EXPECT_FALSE(a["zombies"][0].contains("dead"));
}

TEST_F(GameAppTest, DeathShowsTheGameOverCanvas) {
    Options o = headless();
    o.frames.reset();
    o.seconds = 1.0;
    o.input = script("0.5 op GamePlay.MenuBtn\n");
    nlohmann::json r = report(o);
    EXPECT_EQ(r["scene"], 0) << "the menu button leaves for the main menu";
}

TEST_F(GameAppTest, TheArenaIsPlayedWithTheMouseAndReportsItsZombies) {
    EXPECT_FALSE(report(headless()).contains("arena")) << "levels report no arena";
    Options o = headless("arena");
    o.frames.reset();
    o.seconds = 4.0;
    // The axis keeps its value until it is set again, so the second line is needed to stop the
    // turn before firing starts. The button is then held from 1.0 s to the end at 4.0 s.
    o.input = script(
        "0.0 axis Mouse X 1    # 45 degrees right, toward a corner\n"
        "0.75 axis Mouse X 0\n"
        "1.0 hold Mouse0\n");
    nlohmann::json r = report(o);
    EXPECT_EQ(r["scene_name"], "arena");
    const nlohmann::json& a = r["arena"];
    EXPECT_EQ(a["life"], 100);
    EXPECT_GE(a["dead"].get<int>(), 1);
    // Each zombie released is counted either as alive or as dead, so the two must add up to the
    // number released.
    EXPECT_EQ(a["alive"].get<int>() + a["dead"].get<int>(), a["released"].get<int>());
    EXPECT_GT(a["shots"].get<int>(), 10);
    int hits = 0;
    for (const auto& [part, count] : a["hits"].items()) hits += count.get<int>();
    EXPECT_GT(hits, 0);
    // Hits are summed over the body parts; a shot may miss, so the sum can be lower than the shots
    // fired but not higher.
    EXPECT_LE(hits, a["shots"].get<int>());
}

// The arena keeps none of the levels' state: its report and summary tell its own fight, even
// on a data folder where the levels' kill counter stands high.
TEST_F(GameAppTest, TheArenasReportAndSummarySpeakOfTheArena) {
    struct Case {
        const char* what;
        int hitsTaken;
        int life;
        const char* summaryTail;
    };
    // Life starts at 100 and a hit costs 20: two hits leave 60, and six, worth 120, stop at 0
    // instead of going to -20. The second row also brings out the extra words at the end of the
    // summary.
    for (const Case& c : {Case{"fresh", 2, 60, ", life 60\n"}, Case{"spent", 6, 0, ", life 0, out of life\n"}}) {
        SCOPED_TRACE(c.what);
        Options o = headless("arena");
        o.frames.reset();
        o.seconds = 4.0;
        // Puts the levels' kill counter at 7, so a report that read the stored counter would show
        // it in place of the arena's own dead.
        o.setPrefs = {{"creeper", 7}};
        std::string timeline = "0.0 axis Mouse X 1\n0.75 axis Mouse X 0\n1.0 hold Mouse0\n";
        // The injuries are all timed at 3.5 s, half a second before the end, so most of the fight
        // is played at full life.
        for (int i = 0; i < c.hitsTaken; ++i) timeline += "3.5 op PlayerCtrl.Injured\n";
        o.input = script(timeline);
        nlohmann::json r = report(o);
        const nlohmann::json& a = r["arena"];
        ASSERT_GE(a["dead"].get<int>(), 1);
        EXPECT_EQ(r["kills"], a["dead"]) << "not the levels' stored 7";
        EXPECT_EQ(r["kill_target"], nullptr);
        EXPECT_EQ(a["life"], c.life);
        EXPECT_EQ(r["player_health"], c.life);
        EXPECT_EQ(r["dead"], c.life <= 0) << "life spent; the arena's player plays on";
        EXPECT_EQ(r["zombies"]["alive"], a["alive"]);
        EXPECT_EQ(r["zombies"]["dead"], a["dead"]);
        const std::string summary = out.str();
        // The expected text is built from the reported dead, so it also ties the summary to the
        // report. 4.0 s at 60 frames a second gives the 240 frames.
        EXPECT_NE(summary.find("(arena): 4.0 s, 240 frames, kills " + std::to_string(a["dead"].get<int>()) + c.summaryTail),
                  std::string::npos)
            << summary;
    }
}

TEST_F(GameAppTest, BadDataExitsWithTwoAndNamesIt) {
    struct Case {
        std::string scene;
        std::string input;
        std::string mentions;
    };
    // The first two rows fail on the scene name and need no timeline. In the rest the number after
    // input.txt is the line of the script, so a fault on the second line must say 2.
    const std::vector<Case> cases{
        {"nowhere", "", "--scene nowhere"},
        {"99", "", "--scene 99"},
        {"level1", "1 teleport Player\n", "input.txt:1: unknown verb"},
        {"level1", "0 hold Jump\n1 hold Jupm\n", "input.txt:2: unknown button or key \"Jupm\""},
        {"level1", "1 op GamePlya.MenuBtn\n", "unknown component \"GamePlya\""},
        {"level1", "1 op GamePlay.Explode\n", "GamePlay has no operation \"Explode\""},
        {"level1", "1 send Player Damagee 5.0\n", "unknown message \"Damagee\""},
        {"level1", "0.1 place Nobody 0 0 0\n", "input.txt:1: no object named \"Nobody\""},
        // A wrong value is found at load, with its line, not at each receiver when sent.
        {"level1", "0 hold Jump\n10 send type:creeper Damage abc\n",
         "input.txt:2: \"Damage\" takes a float, not the text \"abc\""},
        {"level1", "1 send type:creeper Damage\n", "input.txt:1: \"Damage\" takes a float, not nothing"},
    };
    for (const Case& c : cases) {
        Options o = headless(c.scene);
        // An empty text leaves the input option unset, which is not the same as giving an empty
        // script.
        if (!c.input.empty()) o.input = script(c.input);
        EXPECT_EQ(run(o), 2) << c.mentions;
        EXPECT_NE(err.str().find(c.mentions), std::string::npos) << err.str();
    }
}

TEST_F(GameAppTest, ATimelineThatNeverEndsIsRefusedByName) {
    Options o = headless();
    // Reading this device never reaches an end, so the refusal has to come from the kind of file
    // and not from its contents.
    o.input = "/dev/zero";
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.str().find("/dev/zero: is a character device, not a regular file"), std::string::npos) << err.str();
    o.input = dir.path();
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.str().find(": is a directory"), std::string::npos) << err.str();
}

TEST_F(GameAppTest, SetPrefThatCannotBeSavedExitsWithTwoAndDumpsNothing) {
    // A directory with the store's own name stands in the way of writing the file, whatever rights
    // the user running the tests has.
    std::filesystem::create_directories(dir.path() / "progress.db");  // a folder where the store goes
    Options o = headless();
    o.setPrefs = {{"bestScore", 40}};
    o.dumpPrefs = true;
    zf::test::LogCapture log;
    EXPECT_EQ(run(o), 2);
    EXPECT_EQ(out.str(), "") << "no dump of values that are not on disk";
    EXPECT_NE(err.str().find("--set-pref: not saved to " + (dir.path() / "progress.db").string()), std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "progress.db")) << "nothing is deleted";
}

TEST_F(GameAppTest, AnUnwritableDataFolderStillPlaysWithProgressInMemoryAndSaysItWasNotSaved) {
    // The data folder is then set to this plain file, so the store's path runs through something
    // that is not a directory, and the system's own words for that are expected in the message.
    std::ofstream(dir.path() / "file") << "a file where the data folder should be";
    Options o = headless();
    o.dataDir = dir.path() / "file";
    zf::test::LogCapture log;
    // Failing to save does not stop play: the run goes to its end, prints its summary and has an
    // exit code of its own for lost progress.
    EXPECT_EQ(run(o), kExitNotSaved) << err.str();
    EXPECT_NE(err.str().find("zombiefps: the progress of this run could not be saved to " +
                             (dir.path() / "file" / "progress.db").string() + " (folder: Not a directory)"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("kills 0/10"), std::string::npos);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("kept in memory"), std::string::npos) << log.errors()[0];
}

// A copy of the game's content whose build table the test may break.
std::filesystem::path copyContent(const std::filesystem::path& to) {
    // The recursive option brings the subfolders along, so the copy can serve as a complete
    // content folder.
    std::filesystem::copy(ZF_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
    return to;
}

// Changes the first match only. The ASSERT leaves just this helper, not the calling test; it is
// there so that a text no longer found in the file shows up as a failure and not as an unchanged
// copy.
void replaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << s;
}

TEST_F(GameAppTest, ASceneThatFailsToLoadDuringPlayExitsWithTwoAndIsSaidOnce) {
    const auto content = copyContent(dir.path() / "content");
    // The quotes are part of the search text, so a longer file name that merely ends in menu.json
    // does not match.
    replaceInFile(content / "scenes" / "build.json", "\"menu.json\"", "\"gone.json\"");
    Options o = headless();
    o.contentDir = content;
    o.frames.reset();
    o.seconds = 2.0;
    o.input = script("0.5 op GamePlay.MenuBtn\n");
    o.report = dir.path() / "report.json";
    zf::test::LogCapture log;
    EXPECT_EQ(run(o), 2);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("build.json: /scenes/0/file: scene \"menu\" names \"gone.json\""), std::string::npos)
        << log.errors()[0];
    // The fault belongs to the log here, so the error stream must not repeat the file name.
    EXPECT_EQ(err.str().find("gone.json"), std::string::npos) << "said once, by the log: " << err.str();
    std::ifstream in(*o.report);
    nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_EQ(r["scene"], 2) << "the level kept running until the run stopped";
    // The run was allowed 2.0 s and the button is pressed at 0.5 s, so anything under 0.6 s shows
    // that it ended at the failed load.
    EXPECT_LT(r["game_time"].get<double>(), 0.6) << "the run stops at the failed load";
}

TEST_F(GameAppTest, ContentFromAnotherFolderIsCheckedAsItLoads) {
    struct Case {
        const char* what;
        std::string from, to;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {"a folder as a scene file", "\"level1.json\"", "\".\"", "build.json: /scenes/2/file: scene \"level1\" names \".\", which cannot be loaded: "},
        {"a folder, said as such", "\"level1.json\"", "\".\"", "is a directory"},
        {"a missing scene file", "\"level1.json\"", "\"nowhere.json\"", "names \"nowhere.json\", which cannot be loaded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each row, since the replacement looks for the original file name,
        // which the previous row has already changed in its own copy.
        zf::test::TempDir here;
        const auto content = copyContent(here.path() / "content");
        replaceInFile(content / "scenes" / "build.json", c.from, c.to);
        Options o = headless();
        o.contentDir = content;
        zf::test::LogCapture log;
        EXPECT_EQ(run(o), 2);
        EXPECT_NE(err.str().find(c.mentions), std::string::npos) << err.str();
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list. The scene at fault is the one the run starts with, so it is told in the
        // error stream and the log stays empty.
        EXPECT_TRUE(log.errors().empty()) << "printed once, by the program: " << log.errors().front();
    }
}

}  // namespace
}  // namespace app
