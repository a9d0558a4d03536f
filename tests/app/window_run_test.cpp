// A run in a window, as a person or a script starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The pause one second in shows an interstitial (every network fills with `all`); the game stands
// still under it and nobody closes it. The run's three seconds still end the run.
TEST(WindowRun, AnAdLeftOpenDoesNotHoldTheRunPastItsSeconds) {
    if (!zf::test::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    const auto game = zf::test::gameBinary();
    if (!game) GTEST_SKIP() << "the game is not built beside this test";
    zf::test::TempDir dir;
    std::ofstream(dir / "pause.txt") << "1.0 hold P\n1.1 release P\n";
    zf::test::ChildProcess run = zf::test::ChildProcess::built(*game)
                                     .args({"--scene", "level1", "--seconds", "3", "--ads", "all", "--screen", "320x180",
                                            "--input", (dir / "pause.txt").string(), "--data-dir", dir.path().string(),
                                            "--report", (dir / "report.json").string()})
                                     .inVirtualDisplay()
                                     .timeout(90)
                                     .output(dir / "out.txt");
    ASSERT_EQ(run.run(), 0) << run.describe();
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(dir / "report.json"));
    ASSERT_EQ(report["ads"]["shows"].size(), 1u) << report["ads"].dump();
    EXPECT_EQ(report["ads"]["shows"][0]["kind"], "interstitial");
    EXPECT_LT(report["game_time"].get<double>(), 2.9) << "the game ran on under the ad";
}

}  // namespace
}  // namespace app
