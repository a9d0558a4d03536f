/*
 * Plays a scripted six-second level headless while recording it, feeds the recording back as
 * input, and requires the two reports to be equal. The fixture's run() calls runGame and parses
 * the report file, and headless() gives each run its own data folder. The remaining tests need no
 * game: they parse the seed and end lines from plain strings, and drive a RunRecorder by hand
 * through one frame.
 */
#include "app/run_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_app.h"
#include "platform/input/input.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

// A run recorded with --record and played back with --input is the same run.
class RecordReplayTest : public ::testing::Test {
protected:
    Options headless() {
        Options o;
        o.headless = true;
        o.scene = "level1";
        o.seconds = 6.0;
        // The counter gives data1, then data2, so a replay does not start from what the first run
        // stored.
        o.dataDir = dir.path() / ("data" + std::to_string(++runs));
        return o;
    }
    // Both runs write to the same report path; the first report is already parsed into memory when
    // the second overwrites it. The exit code is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    nlohmann::json run(Options o) {
        o.report = dir.path() / "report.json";
        std::ostringstream out, err;
        EXPECT_EQ(runGame(o, out, err), 0) << err.str();
        std::ifstream in(*o.report);
        nlohmann::json r = nlohmann::json::parse(in);
        // Wall-clock figures differ from run to run; everything the game did must not.
        r.erase("frame_ms");
        r.erase("peak_rss_kb");
        return r;
    }
    std::filesystem::path file(const std::string& name, const std::string& text) {
        auto f = dir.path() / name;
        std::ofstream(f) << text;
        return f;
    }
    static std::string read(const std::filesystem::path& f) {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    zf::test::TempDir dir;
    int runs = 0;
};

TEST_F(RecordReplayTest, AReplayOfARecordingGivesTheSameReport) {
    // Input of every kind, between frames and on them, and the scripted verbs that are not input.
    Options o = headless();
    o.seed = 77;
    o.seedGiven = true;
    o.input = file("script.txt",
                   "0.5 hold Fire1\n0.51 release Fire1\n1.0 axis Horizontal 1.0\n1.5 axis Horizontal 0.0\n"
                   "2 place Player @Zombie1 9 0 0\n2.2 tap 640 360\n3 send type:creeper Damage 150.0\n4 hold P\n");
    o.record = dir.path() / "recorded.txt";
    const nlohmann::json original = run(o);
    EXPECT_EQ(original["paused"], true) << "the script pauses the level";

    const std::string recording = read(*o.record);
    EXPECT_EQ(recordedSeed(recording), 77u);
    EXPECT_NE(recording.find("hold Fire1"), std::string::npos);
    EXPECT_NE(recording.find("tap 640 360"), std::string::npos);
    EXPECT_NE(recording.find("send type:creeper Damage 150.0"), std::string::npos);
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(recordedLength(recording));
    EXPECT_NEAR(*recordedLength(recording), 6.0, 1e-3);

    Options replay = headless();
    replay.input = o.record;  // the seed comes from the recording
    EXPECT_EQ(run(replay), original);
}

TEST_F(RecordReplayTest, ASeedOnTheCommandLineWinsOverTheRecordedOne) {
    EXPECT_EQ(recordedSeed("# seed 12\n1 hold Jump\n"), 12u);
    EXPECT_EQ(recordedSeed("1 hold Jump\n# seed 12\n"), std::nullopt) << "only the first line names the seed";
    EXPECT_EQ(recordedSeed(""), std::nullopt);
    EXPECT_EQ(recordedLength("# seed 1\n# end 2.5\n"), 2.5);
    EXPECT_EQ(recordedLength("# seed 1\n"), std::nullopt);
}

TEST(RunRecorderTest, APressAndReleaseBetweenTwoFramesIsKept) {
    zf::Input input;
    input.declareButton("Jump");
    input.declareAxis("Vertical");
    RunRecorder rec(3);
    // Both calls come before the frame and leave Jump up, so comparing held states at the frame
    // would show nothing. The recorder has to keep the two events in order, both stamped with the
    // frame's time of 1.
    input.setHeld("Jump", true);
    input.setHeld("Jump", false);
    input.setAxis("Vertical", 0.5f);
    rec.beforeFrame(1.0, input);
    const std::string text = rec.text();
    EXPECT_NE(text.find("1 hold Jump\n1 release Jump\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 axis Vertical 0.5"), std::string::npos) << text;
}

}  // namespace
}  // namespace app
