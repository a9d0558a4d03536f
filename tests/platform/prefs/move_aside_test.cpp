/*
 * Checks that moving a database file aside takes its journal along, keeps earlier copies and
 * reports a missing file as an error. Each test works in its own temporary directory, with short
 * text standing in for real database content.
 */
#include "platform/prefs/move_aside.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace zf {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// file is moved.
void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A file that can't be opened reads as an empty string, which fails the comparisons below.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(MoveAside, TheFileAndItsJournalMoveTogetherAndNothingIsOverwritten) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    std::vector<fs::path> targets;
    for (int round = 0; round < 3; ++round) {
        const std::string tag = std::to_string(round);
        writeFile(file, "db " + tag);
        writeFile(file.string() + "-journal", "journal " + tag);
        std::error_code ec;
        targets.push_back(moveAside(file, ec));
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file.string() + "-journal")) << "a journal left behind would be replayed into a new store";
    }
    // Contents are compared only after all three rounds, so a later move that reused an earlier
    // target would show up here as the wrong tag.
    for (int round = 0; round < 3; ++round) {
        const std::string tag = std::to_string(round);
        SCOPED_TRACE(targets[round].string());
        EXPECT_TRUE(targets[round].filename().string().starts_with("progress.db.broken-"));
        EXPECT_EQ(readFile(targets[round]), "db " + tag);
        EXPECT_EQ(readFile(targets[round].string() + "-journal"), "journal " + tag);
    }
}

TEST(MoveAside, AMissingFileReportsAnError) {
    test::TempDir dir;
    std::error_code ec;
    EXPECT_TRUE(moveAside(dir / "absent.db", ec).empty());
    EXPECT_TRUE(ec);
}

}  // namespace
}  // namespace zf
