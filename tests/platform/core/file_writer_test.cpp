/*
 * Checks that writeFileAtomically either replaces a file as a whole or leaves the old one
 * untouched. After each write the tests read the content back and list the folder, because a
 * forgotten temporary would show up there. Failures are brought about by a full disk, a missing
 * folder and a folder where the file should go, and each must return false with a message naming
 * the file and the reason.
 */
#include "platform/core/file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a lost file fails the comparison with
// the expected text.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the file itself is left in the folder: no temporary beside it.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileWriter, WritesAndReplacesWholeLeavingNoTemporary) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(writeFileAtomically(dir / "out.json", "first", error)) << error;
    ASSERT_TRUE(writeFileAtomically(dir / "out.json", "second, longer", error)) << error;
    EXPECT_EQ(read(dir / "out.json"), "second, longer");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"out.json"});
}

TEST(FileWriter, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    test::TempDir dir;
    std::ofstream(dir / "settings.json") << "the player's settings";
    struct Case {
        const char* what;
        fs::path file;
        std::string reason;
        bool fullDisk = false;
    };
    // The reasons are the system's own error texts. The full disk case expects the one for a file
    // size limit, not the one for a device without space.
    const std::vector<Case> cases = {
        {"a full disk", dir / "settings.json", "File too large", true},
        {"a missing folder", dir / "no" / "such.json", "No such file or directory"},
        {"a folder in the file's place", dir.path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        if (c.fullDisk) {
            // The full disk lasts only until the end of this block, so the checks below run
            // without it.
            test::FullDisk full(8);
            EXPECT_FALSE(writeFileAtomically(c.file, std::string(4096, 'x'), error));
        } else {
            EXPECT_FALSE(writeFileAtomically(c.file, std::string(4096, 'x'), error));
        }
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message.
        EXPECT_EQ(error.rfind("cannot write " + c.file.string() + " (", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.file.string() + " is left as it was"), std::string::npos) << error;
        // Checked for each case, even where another path was the target: no failure may touch this
        // file or leave anything beside it.
        EXPECT_EQ(read(dir / "settings.json"), "the player's settings");
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"settings.json"});
    }
}

}  // namespace
}  // namespace zf
