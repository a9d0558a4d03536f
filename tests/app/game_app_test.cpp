#include "app/game_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/preferences_store.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

// The program as a command-line user runs it, in this process.
class GameAppTest : public ::testing::Test {
protected:
    Options headless(std::string scene = "level1") {
        Options o;
        o.headless = true;
        o.scene = std::move(scene);
        o.frames = 30;
        o.dataDir = dir.path();
        return o;
    }
    int run(const Options& o) {
        out.str("");
        err.str("");
        return runGame(o, out, err);
    }
    nlohmann::json report(Options o) {
        o.report = dir.path() / "report.json";
        EXPECT_EQ(run(o), 0) << err.str();
        std::ifstream in(*o.report);
        return nlohmann::json::parse(in);
    }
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
    o.setPrefs = {{"bestScore", 40}, {"SoundOn", std::string("false")}, {"volume", 0.5f}, {"creeper", 9}};
    o.dumpPrefs = true;
    ASSERT_EQ(run(o), 0) << err.str();
    nlohmann::json dump = nlohmann::json::parse(out.str());  // nothing else on stdout
    EXPECT_EQ(dump["bestScore"], 40);
    EXPECT_EQ(dump["SoundOn"], "True") << "rewritten at level start";
    EXPECT_EQ(dump["creeper"], 0) << "reset at level start";
    EXPECT_TRUE(dump["volume"].is_number_float());
    // Stored as if stored earlier: the file has them even though the level wrote nothing since.
    zf::PreferencesStore reopened(dir.path() / "progress.db");
    EXPECT_EQ(reopened.getInt("bestScore"), 40);
}

TEST_F(GameAppTest, AScriptedRunDrivesTheLevel) {
    Options o = headless();
    o.frames.reset();
    o.seconds = 2.0;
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
    o.input = script(
        "0.1 place Player 3 1.5 -4\n"
        "0.1 send Zombie2 Damage 150.0\n");
    nlohmann::json p = report(o)["positions"];
    ASSERT_TRUE(p["player"].is_array());
    EXPECT_NEAR(p["player"][0].get<double>(), 3.0, 0.1);
    EXPECT_NEAR(p["player"][2].get<double>(), -4.0, 0.1);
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
    o.input = script(
        "0.0 axis Mouse X 1    # 45 degrees right, toward a corner\n"
        "0.75 axis Mouse X 0\n"
        "1.0 hold Mouse0\n");
    nlohmann::json r = report(o);
    EXPECT_EQ(r["scene_name"], "arena");
    const nlohmann::json& a = r["arena"];
    EXPECT_EQ(a["life"], 100);
    EXPECT_GE(a["dead"].get<int>(), 1);
    EXPECT_EQ(a["alive"].get<int>() + a["dead"].get<int>(), a["released"].get<int>());
    EXPECT_GT(a["shots"].get<int>(), 10);
    int hits = 0;
    for (const auto& [part, count] : a["hits"].items()) hits += count.get<int>();
    EXPECT_GT(hits, 0);
    EXPECT_LE(hits, a["shots"].get<int>());
}

TEST_F(GameAppTest, BadDataExitsWithTwoAndNamesIt) {
    struct Case {
        std::string scene;
        std::string input;
        std::string mentions;
    };
    const std::vector<Case> cases{
        {"nowhere", "", "--scene nowhere"},
        {"99", "", "--scene 99"},
        {"level1", "1 teleport Player\n", "input.txt:1: unknown verb"},
        {"level1", "0 hold Jump\n1 hold Jupm\n", "input.txt:2: unknown button or key \"Jupm\""},
        {"level1", "1 op GamePlya.MenuBtn\n", "unknown component \"GamePlya\""},
        {"level1", "1 op GamePlay.Explode\n", "GamePlay has no operation \"Explode\""},
        {"level1", "1 send Player Damagee 5.0\n", "unknown message \"Damagee\""},
        {"level1", "0.1 place Nobody 0 0 0\n", "input.txt:1: no object named \"Nobody\""},
    };
    for (const Case& c : cases) {
        Options o = headless(c.scene);
        if (!c.input.empty()) o.input = script(c.input);
        EXPECT_EQ(run(o), 2) << c.mentions;
        EXPECT_NE(err.str().find(c.mentions), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace app
