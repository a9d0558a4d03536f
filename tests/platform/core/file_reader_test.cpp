/*
 * Checks that readFileLimited returns a whole file or throws a FileReadError, never a part of the
 * file. A table pairs paths with limits and exact problem texts, covering files over the limit, a
 * device, a pipe, a link to it, a folder and a missing file.
 */
#include "platform/core/file_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace zf {
namespace {

TEST(FileReaderTest, ReadsUpToTheLimitAndRefusesWhatItCannotReadWhole) {
    test::TempDir dir;
    std::ofstream(dir / "ten.txt") << "0123456789";
    EXPECT_EQ(readFileLimited(dir / "ten.txt", 10), "0123456789") << "exactly the limit is fine";
    // One byte over 1 << 20, the smallest size that the 1 MB limit has to refuse.
    std::ofstream(dir / "big.txt") << std::string((1 << 20) + 1, 'x');
    // Opening a pipe for reading waits for a writer: before the look came first, this hung for good.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The kind of file must be judged at the link's target, since opening the link would wait just
    // like opening the pipe.
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");

    struct Case {
        std::filesystem::path file;
        std::size_t limit;
        std::string problem;
    };
    // /dev/zero never ends yet reports a size of 0, so a size check alone would let it through.
    const std::vector<Case> cases = {
        {dir / "ten.txt", 9, "larger than 9 bytes, the most this game reads from one file"},
        {dir / "big.txt", 1 << 20, "larger than 1 MB, the most this game reads from one file"},
        {"/dev/zero", 1 << 20, "is a character device, not a regular file; it is not read"},
        {dir / "fifo", 1 << 20, "is a pipe (FIFO), not a regular file; it is not read"},
        {dir / "link-to-fifo", 1 << 20, "is a pipe (FIFO), not a regular file; it is not read"},
        {dir.path(), 1 << 20, "is a directory, not a file"},
        {dir / "missing.txt", 1 << 20, "cannot open (no such file)"},
    };
    for (const Case& c : cases) {
        try {
            readFileLimited(c.file, c.limit);
            ADD_FAILURE() << "read " << c.file;
        } catch (const FileReadError& e) {
            EXPECT_EQ(e.problem(), c.problem) << c.file;
            EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.problem);
        }
    }
}

}  // namespace
}  // namespace zf
