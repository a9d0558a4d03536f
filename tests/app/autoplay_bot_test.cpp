// `--bot`: plays through the inputs alone, so its recording replays to the same run; the seed
// changes the run; the campaign goes through the menus; the menus alone are left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_app.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

struct AutoplayBotTest : ::testing::Test {
    zf::test::TempDir dir;
    std::ostringstream out, err;
    int runs = 0;

    nlohmann::json run(Options o) {
        o.headless = true;
        o.dataDir = dir.path() / ("data" + std::to_string(runs));
        o.report = dir.path() / ("report" + std::to_string(runs++) + ".json");
        EXPECT_EQ(runGame(o, out, err), 0) << err.str();
        std::ifstream in(*o.report);
        return nlohmann::json::parse(in);
    }
    static Options botIn(const std::string& scene, unsigned long long seed) {
        Options o;
        o.bot = true;
        o.scene = scene;
        o.seconds = 120.0;
        o.seed = seed;
        o.seedGiven = true;
        return o;
    }
    // What two runs of the same play share: everything but timings and the bot's own account.
    static nlohmann::json played(nlohmann::json r) {
        for (const char* k : {"frame_ms", "peak_rss_kb", "levels", "bot", "log_lines"}) r.erase(k);
        return r;
    }
};

TEST_F(AutoplayBotTest, ClearsLevelOneThroughTheInputsAndItsRecordingReplaysToTheSameRun) {
    Options o = botIn("level1", 7);
    o.record = dir.path() / "bot.timeline";
    const nlohmann::json bot = run(o);
    EXPECT_TRUE(bot["cleared"].get<bool>()) << out.str();
    EXPECT_GE(bot["kills"].get<int>(), bot["kill_target"].get<int>());
    EXPECT_FALSE(bot["dead"].get<bool>());
    // The run ends a moment after the clear, and says how it went.
    EXPECT_LT(bot["game_time"].get<double>(), 120.0);
    ASSERT_EQ(bot["levels"].size(), 1u);
    const nlohmann::json& level = bot["levels"][0];
    EXPECT_EQ(level["scene"], "level1");
    EXPECT_TRUE(level["cleared"].get<bool>());
    EXPECT_EQ(level["kills"], bot["kills"]);
    EXPECT_EQ(level["deaths"], 0);
    EXPECT_EQ(level["shots"], bot["player"]["shots"]);
    EXPECT_GT(level["hits"].get<int>(), 0);
    EXPECT_LE(level["hits"].get<int>(), level["shots"].get<int>());
    EXPECT_LE(level["seconds"].get<double>(), bot["game_time"].get<double>());
    EXPECT_EQ(bot["bot"]["state"], "cleared");

    // The same frames from the recording alone, without the bot: the same run.
    Options replay;
    replay.scene = "level1";
    replay.input = o.record;
    replay.frames = bot["frames"].get<long long>();
    const nlohmann::json again = run(replay);
    EXPECT_EQ(played(again), played(bot));
}

TEST_F(AutoplayBotTest, TheSeedChangesTheRun) {
    Options a = botIn("level1", 1), b = botIn("level1", 2);
    a.seconds = b.seconds = 15.0;
    const nlohmann::json one = run(a);
    const nlohmann::json two = run(b);
    EXPECT_NE(one["player"]["position"], two["player"]["position"]);
    EXPECT_NE(one["player"]["yaw"], two["player"]["yaw"]);
}

TEST_F(AutoplayBotTest, TheCampaignGoesFromTheMenuThroughLevelOneToLevelTwo) {
    Options o;
    o.bot = true;
    o.campaign = true;
    o.seconds = 100.0;
    o.ads = "all";
    const nlohmann::json r = run(o);
    // Level 2 at least (a quick run of it may go on to level 3).
    EXPECT_GE(r["scene"].get<int>(), 3) << out.str();
    ASSERT_GE(r["levels"].size(), 2u);
    EXPECT_EQ(r["levels"][0]["scene"], "level1");
    EXPECT_TRUE(r["levels"][0]["cleared"].get<bool>());
    EXPECT_EQ(r["levels"][1]["scene"], "level2");
    // The ads on the way were shown and closed by its taps (nothing closes them by itself).
    EXPECT_GE(r["ads"]["shows"].size(), 2u);
}

TEST_F(AutoplayBotTest, OutsideACampaignTheMenusAreLeftAlone) {
    Options o;
    o.bot = true;
    o.scene = "menu";
    o.seconds = 5.0;
    const nlohmann::json menu = run(o);
    EXPECT_EQ(menu["scene"], 0);
    EXPECT_TRUE(menu["menu"]["opened"].empty());
    EXPECT_TRUE(menu["menu"]["shares"].empty());
    EXPECT_EQ(menu["bot"]["state"], "idle");
}

TEST_F(AutoplayBotTest, InTheArenaItShootsZombiesWithTheMouse) {
    Options o;
    o.bot = true;
    o.scene = "arena";
    o.seconds = 40.0;
    const nlohmann::json r = run(o);
    EXPECT_GT(r["arena"]["shots"].get<int>(), 0);
    EXPECT_GT(r["arena"]["dead"].get<int>(), 0);
}

}  // namespace
}  // namespace app
