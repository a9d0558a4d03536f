/*
 * Checks the PNG writer through the files it leaves on disk. Each test writes into its own
 * temporary folder, then looks at the return value, the error text and the file itself. A good
 * write is read back through a small header parser; a failed one must name its file and leave the
 * folder as it was, with an older picture kept whole.
 */
#include "platform/render/png_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

// The width and height in a PNG file's header chunk, or {-1, -1} when it is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header chunk's width starts at byte 16 (8 of signature, 4 of length, 4 of type) and its
    // height at 20, so 24 bytes must be there before either is read.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return {-1, -1};
    auto be32 = [&](std::size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    return {be32(16), be32(20)};
}

TEST(PngWriterTest, WritesAnImageOfItsSize) {
    test::TempDir dir;
    std::vector<unsigned char> rgb(7 * 5 * 3, 200);
    std::string error;
    ASSERT_TRUE(writePng(dir / "shot.png", 7, 5, rgb, error)) << error;
    EXPECT_EQ(pngSize(dir / "shot.png"), std::make_pair(7, 5));
}

TEST(PngWriterTest, AScreenshotOnAFullDiskKeepsTheOldPicture) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(writePng(dir / "shot.png", 2, 2, std::vector<unsigned char>(12, 200), error)) << error;
    const auto before = std::filesystem::file_size(dir / "shot.png");
    {
        test::FullDisk full(16);
        EXPECT_FALSE(writePng(dir / "shot.png", 64, 64, std::vector<unsigned char>(64 * 64 * 3, 7), error));
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // text after the reason is allowed.
    EXPECT_EQ(error.rfind("screenshot: cannot write " + (dir / "shot.png").string() + " (File too large)", 0), 0u) << error;
    EXPECT_EQ(std::filesystem::file_size(dir / "shot.png"), before);
}

TEST(PngWriterTest, RefusesAMismatchedBufferOrAnUnwritablePlaceNamingTheFile) {
    test::TempDir dir;
    struct Case {
        std::filesystem::path file;
        int w, h;
        std::size_t bytes;
    };
    // Each case fails for one reason: 47 bytes where 48 are needed, a zero width whose empty
    // buffer does match, and a missing folder with a correct 12 bytes.
    const std::vector<Case> cases{
        {dir / "short.png", 4, 4, 4 * 4 * 3 - 1},
        {dir / "empty.png", 0, 4, 0},
        {dir / "no" / "such" / "folder.png", 2, 2, 12},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePng(c.file, c.w, c.h, std::vector<unsigned char>(c.bytes), error)) << c.file;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

}  // namespace
}  // namespace zf
