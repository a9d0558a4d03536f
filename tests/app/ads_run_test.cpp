/*
 * Checks what a command-line user gets from --ads: the parsed option, the ads section of the JSON
 * report after a headless game run, and the exit code with its message for a bad profile. The
 * fixture keeps data, report and input in one temporary directory; report() must follow a finished
 * run, because it reads the file that run wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

// The --ads option and the report's ads section, as a command-line user meets them.
class AdsRunTest : public ::testing::Test {
protected:
    Options headless(std::string scene) {
        Options o;
        o.headless = true;
        o.scene = std::move(scene);
        o.seconds = 3.0;
        o.dataDir = dir.path();
        o.report = dir.path() / "report.json";
        return o;
    }
    int run(const Options& o) {
        // err is emptied so its text belongs to the latest run; out keeps growing.
        err.str("");
        return runGame(o, out, err);
    }
    nlohmann::json report() {
        std::ifstream in(dir.path() / "report.json");
        return nlohmann::json::parse(in);
    }

    zf::test::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(AdsRunTest, TheOptionIsReadAsGiven) {
    const char* argv[] = {"zombiefps", "--ads", "profile.json"};
    ParsedOptions p = parseOptions(3, argv);
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_EQ(p.options.ads, "profile.json");
    const char* none[] = {"zombiefps"};
    EXPECT_FALSE(parseOptions(1, none).options.ads);
}

TEST_F(AdsRunTest, HeadlessRunsShowNoAdsUnlessAsked) {
    ASSERT_EQ(run(headless("menu")), 0) << err.str();
    const nlohmann::json none = report()["ads"];
    EXPECT_EQ(none, nlohmann::json::parse(R"({"shows": [], "credits": [],
        "banner": {"shown": false, "network": null, "position": null}})"));

    Options o = headless("menu");
    o.ads = "all";
    o.setPrefs.push_back(parsePrefAssignment("coins=int:0"));
    // The request at 1.0 leaves two of the three seconds for the video to end and credit.
    o.input = dir.path() / "input.txt";
    // The menu's rewarded-video control, then a pause-free wait for the test ad to close itself.
    std::ofstream(*o.input) << "1.0 op KorvoRewardedVedio2019.KorvoRewardedVedioOnly\n";
    ASSERT_EQ(run(o), 0) << err.str();
    const nlohmann::json ads = report()["ads"];
    EXPECT_EQ(ads["shows"], nlohmann::json::parse(R"([{"network": "Korvo Ads", "kind": "rewarded", "placement": "rewardedVideo"}])"));
    EXPECT_EQ(ads["credits"], nlohmann::json::parse(R"([{"key": "coins", "amount": 50}])"));
    EXPECT_EQ(ads["banner"], nlohmann::json::parse(R"({"shown": true, "network": "Korvo Ads", "position": "bottom"})"));
}

TEST_F(AdsRunTest, ABrokenProfileExitsWithTwoAndNamesWhere) {
    Options o = headless("menu");
    o.ads = (dir.path() / "fill.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run reads it. The profile is valid JSON with a word where seconds belong, which tests the
    // reported path rather than JSON parsing.
    std::ofstream(*o.ads) << R"({"korvo": {"video": {"after": "soon"}}})";
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.str().find("fill.json: $.korvo.video.after: expected seconds"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app
