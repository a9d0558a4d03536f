// The `player` section of --report and the timeline's `pref` verb, as an outside check uses them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_app.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

struct PlayerReportTest : ::testing::Test {
    zf::test::TempDir dir;
    std::ostringstream out, err;

    // Script and report share one temporary folder, so player() has to follow a run that wrote its
    // report, and it reads the latest one.
    int run(const std::string& script, double seconds) {
        Options o;
        o.headless = true;
        o.scene = "level1";
        o.seconds = seconds;
        o.dataDir = dir.path();
        o.report = dir.path() / "report.json";
        o.input = dir.path() / "input.txt";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before runGame opens it.
        std::ofstream(*o.input) << script;
        return runGame(o, out, err);
    }
    nlohmann::json player() {
        std::ifstream in(dir.path() / "report.json");
        return nlohmann::json::parse(in)["player"];
    }
};

TEST_F(PlayerReportTest, ReportsWhereThePlayerIsWhatItHoldsAndWhatItDid) {
    // The pref line comes at 2.8, which leaves 0.2 seconds of play for its cost to show before the
    // run ends at 3.0.
    ASSERT_EQ(run("0.5 axis Vertical 1\n"
                  "1.5 axis Vertical 0\n"
                  "2.0 hold Fire1\n"
                  "2.1 release Fire1\n"
                  "2.3 hold Crouch\n"
                  "2.4 release Crouch\n"
                  "2.5 hold Crouch\n"
                  "2.6 release Crouch\n"
                  "2.8 pref rocketkhit=int:1\n",
                  3.0),
              0)
        << err.str();
    const nlohmann::json p = player();
    for (const char* key : {"position", "yaw", "pitch", "hitpoints", "stance", "climbing", "running", "grounded", "weapon",
                            "loaded", "reserve", "shots"})
        EXPECT_TRUE(p.contains(key)) << key;
    EXPECT_GT(p["position"][2].get<float>(), 3.0f) << "walked forward";
    EXPECT_EQ(p["weapon"], "Pistol");
    // Fire1 is held for 0.1 seconds and gives one shot, so 11 loaded means 12 before it.
    EXPECT_EQ(p["shots"], 1);
    EXPECT_EQ(p["loaded"], 11);
    EXPECT_EQ(p["reserve"], 60);
    EXPECT_EQ(p["stance"], "crouched") << "the second press crouches";
    EXPECT_EQ(p["grounded"], true);
    EXPECT_EQ(p["climbing"], false);
    EXPECT_LT(p["hitpoints"].get<float>(), 600.0f) << "the stored 1 cost 500";
}

TEST_F(PlayerReportTest, ABadPrefLineIsRefusedBeforeTheRunNamingTheLine) {
    for (const char* bad : {"1 pref rocketkhit=int:lots\n", "1 pref rocketkhit\n", "1 pref a=int:1 b=int:2\n"}) {
        err.str("");
        EXPECT_EQ(run(std::string("0 hold Jump\n") + bad, 1.0), 2) << bad;
        EXPECT_NE(err.str().find("input.txt:2: "), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("--set-pref"), std::string::npos) << "a timeline line is no option: " << err.str();
    }
}

}  // namespace
}  // namespace app
