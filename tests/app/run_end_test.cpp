// What the end of a run keeps: the store is saved however the run ends (its time is up, SIGTERM,
// SIGINT), --dump-prefs prints what the file holds, and outputs that cannot be written are said.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <thread>

#include "app/game_app.h"
#include "app/options.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Standard output on a full disk (`> /dev/full`): every write fails.
class FullOutput : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

class RunEndTest : public ::testing::Test {
protected:
    // The menu's rewarded video once the networks have filled (half a second), watched: 50 coins
    // credited before two seconds of game time.
    Options creditingRun(double seconds) {
        Options o;
        o.headless = true;
        o.scene = "menu";
        o.seconds = seconds;
        o.dataDir = dir.path();
        o.ads = "all";
        o.setPrefs.push_back(parsePrefAssignment("coins=int:0"));
        o.input = dir.path() / "input.txt";
        std::ofstream(*o.input) << "1.0 op KorvoRewardedVedio2019.KorvoRewardedVedioOnly\n";
        return o;
    }
    int storedCoins() { return zf::PreferencesStore(dir.path() / "progress.db").getInt("coins"); }

    zf::test::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(RunEndTest, ACreditIsOnDiskAtTheEndAndTheDumpIsWhatTheFileHolds) {
    Options o = creditingRun(3.0);
    o.dumpPrefs = true;
    ASSERT_EQ(runGame(o, out, err), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["coins"], 50);
    EXPECT_EQ(storedCoins(), 50) << "the credit was only in memory";
}

TEST_F(RunEndTest, SigtermAndSigintEndTheRunAsItsTimeWouldAndSave) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove(dir.path() / "progress.db");
        Options o = creditingRun(1e6);  // days of game time: only the signal ends it
        o.report = dir.path() / "report.json";
        // The store file appears once --set-pref saved it, which is after the handlers are in place.
        std::thread sender([&] {
            while (!fs::exists(dir.path() / "progress.db")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::seconds(2));
            ::kill(::getpid(), signal);
        });
        const int code = runGame(o, out, err);
        sender.join();
        EXPECT_EQ(code, 0) << err.str();
        EXPECT_EQ(storedCoins(), 50);
        std::ifstream in(*o.report);
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_LT(report["game_time"].get<double>(), 1e6);
        EXPECT_EQ(report["ads"]["credits"].size(), 1u) << "the credit came before the signal";
    }
}

TEST_F(RunEndTest, OutputsThatCannotBeWrittenAreSaidAndExitTwo) {
    Options o = creditingRun(0.1);
    o.dumpPrefs = true;
    FullOutput full;
    std::ostream fullOut(&full);
    EXPECT_EQ(runGame(o, fullOut, err), 2);
    EXPECT_NE(err.str().find("zombiefps: --dump-prefs: the store could not be written to the standard output"),
              std::string::npos)
        << err.str();

    for (auto option : {&Options::report, &Options::record}) {
        Options w = creditingRun(0.1);
        w.*option = dir.path() / "no such folder" / "out.txt";
        err.str("");
        EXPECT_EQ(runGame(w, out, err), 2);
        EXPECT_NE(err.str().find(": cannot write " + (dir.path() / "no such folder" / "out.txt").string() +
                                 " (No such file or directory)"),
                  std::string::npos)
            << err.str();
    }
}

}  // namespace
}  // namespace app
