/*
 * Checks which addresses AddressOpener passes to a launcher program, and that an address arrives
 * whole as one argument. RecordingLauncher writes a small shell script into a temporary folder;
 * the script saves what it was given to a file, which the test reads back after open returns. The
 * remaining tests cover an opener that has no launcher and launchers that cannot do their work.
 */
#include "platform/device/address_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

// A stand-in launcher that writes how many arguments it got and each of them, one a line.
class RecordingLauncher {
public:
    // The script first writes the argument count with ">", which empties the file, then appends
    // the arguments one by one. A single argument X therefore leaves the two lines "1" and X.
    RecordingLauncher() {
        std::ofstream script(path());
        script << "#!/bin/sh\n"
               << "out='" << (dir_ / "args").string() << "'\n"
               << "printf '%s\\n' \"$#\" > \"$out\"\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
        // Closing writes the script out in full, and Linux refuses to execute a file that is still
        // open for writing.
        script.close();
        ::chmod(path().c_str(), 0755);
    }
    std::string path() const { return (dir_ / "launcher").string(); }
    // When the launcher never ran there is no file to open, and the result is an empty list.
    std::vector<std::string> received() const {
        std::ifstream in(dir_ / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

TEST(AddressOpener, OnlyWebAndStoreAddressesPassAsOneWholeArgument) {
    RecordingLauncher launcher;
    // This file would appear if a shell ran the touch commands built into one of the addresses.
    // They use ${IFS} in place of a space, because an address with a space is refused.
    const std::string marker = (launcher.dir() / "pwned").string();
    struct Case {
        std::string address;
        bool opened;
    };
    // Only http, https and market addresses pass, and only with something after the scheme. The
    // explicit length of 23 keeps the null byte and the x behind it; without it the string would
    // end after 21 characters as an acceptable address.
    const std::vector<Case> cases{
        {"https://example.test/game", true},
        {"http://example.test/a?b=1&c=2;d", true},
        {"market://details?id=com.zombiefps.game", true},
        // Shell characters are plain characters of the one argument: nothing runs them.
        {"https://x.test/$(touch${IFS}" + marker + ")`touch${IFS}" + marker + "`;touch${IFS}" + marker, true},
        {"-https://example.test", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https://example.test\nrm -rf ~", false},
        {"https://example.test/a b", false},
        {std::string("https://example.test/\0x", 23), false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        AddressOpener opener(launcher.path());
        // Clears the record of the case before, so a refused address cannot be judged by old
        // output.
        std::filesystem::remove(launcher.dir() / "args");
        test::LogCapture logs;
        EXPECT_EQ(opener.open(c.address), c.opened) << c.address;
        if (c.opened) {
            // The file is read as soon as open returns, so the launcher must have finished by
            // then.
            EXPECT_EQ(launcher.received(), (std::vector<std::string>{"1", c.address})) << c.address;
            EXPECT_EQ(opener.opened(), std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(launcher.received().empty()) << "a refused address starts nothing: " << c.address;
            EXPECT_TRUE(opener.opened().empty());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "no shell ever saw an address";
}

TEST(AddressOpener, WithoutALauncherTheAddressIsOnlyRecorded) {
    AddressOpener opener;
    // Without a launcher an accepted address still counts as opened, while the same rules refuse
    // others.
    EXPECT_TRUE(opener.open("https://example.test"));
    EXPECT_FALSE(opener.open("ftp://example.test"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.test"});
    // Zero means that no process was started.
    EXPECT_EQ(opener.lastProcess(), 0);
}

TEST(AddressOpener, AMissingLauncherIsReported) {
    test::TempDir dir;
    // The second one fails as a started child does when its exec fails: it exits with 127.
    const std::filesystem::path notRunnable = dir / "not-runnable-launcher";
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable and run.
    std::ofstream(notRunnable) << "#!/bin/sh\nexit 127\n";
    ::chmod(notRunnable.c_str(), 0755);
    // The first launcher cannot be started at all; the second starts and then reports failure
    // through its exit code. Both must look the same to the caller.
    for (const std::filesystem::path& launcher : {dir / "no-such-launcher", notRunnable}) {
        SCOPED_TRACE(launcher.filename().string());
        AddressOpener opener(launcher.string());
        test::LogCapture logs;
        EXPECT_FALSE(opener.open("https://example.test"));
        ASSERT_EQ(logs.errors().size(), 1u);
        EXPECT_NE(logs.errors()[0].find(launcher.filename().string()), std::string::npos);
        // Only successful openings are recorded, even when the address itself was acceptable.
        EXPECT_TRUE(opener.opened().empty());
    }
}

}  // namespace
}  // namespace zf
