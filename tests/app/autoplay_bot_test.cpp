// `--bot`: the headless run scripts/play falls back to without a display.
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

    nlohmann::json run(const std::string& scene, bool bot) {
        Options o;
        o.headless = true;
        o.bot = bot;
        o.scene = scene;
        o.seconds = 60.0;
        o.dataDir = dir.path();
        o.report = dir.path() / "report.json";
        EXPECT_EQ(runGame(o, out, err), 0) << err.str();
        std::ifstream in(*o.report);
        return nlohmann::json::parse(in);
    }
};

// The flag once did nothing: the idle player was eaten with no kill.
TEST_F(AutoplayBotTest, TheBotClearsLevelOneWithTheRifle) {
    const nlohmann::json idle = run("level1", false);
    EXPECT_EQ(idle["kills"], 0);
    const nlohmann::json played = run("level1", true);
    EXPECT_TRUE(played["cleared"].get<bool>()) << out.str();
    EXPECT_GE(played["kills"].get<int>(), played["kill_target"].get<int>());
    EXPECT_FALSE(played["dead"].get<bool>());
    EXPECT_EQ(played["player"]["weapon"], "AssaultRifle");
}

TEST_F(AutoplayBotTest, OutsideALevelTheBotDoesNothing) {
    const nlohmann::json menu = run("menu", true);
    EXPECT_EQ(menu["scene"], 0);
    EXPECT_TRUE(menu["menu"]["opened"].empty());
    EXPECT_TRUE(menu["menu"]["shares"].empty());
}

}  // namespace
}  // namespace app
