#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "tests/support/child_process.h"
#include "tests/support/virtual_display.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::gameBinary;

// Plays a few frames of a night level (the graveyard) in a virtual display and looks at the saved frame.
TEST(ScreenshotSmokeTest, AWindowRunSavesItsLastFrameWithTheHudOnIt) {
    if (!test::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    const auto game = gameBinary();
    if (!game) GTEST_SKIP() << "the game is not built beside this test";
    test::TempDir dir;
    const fs::path shot = dir / "shot.png";
    ChildProcess run = ChildProcess::built(*game)
                           .args({"--scene", "level4", "--frames", "10", "--screen", "640x360", "--data-dir",
                                  dir.path().string(), "--screenshot", shot.string()})
                           .inVirtualDisplay()
                           .output(dir / "out.txt");
    ASSERT_EQ(run.run(), 0) << run.describe();
    ASSERT_TRUE(fs::exists(shot)) << run.describe();

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    std::unique_ptr<unsigned char, void (*)(void*)> owned(pixels, stbi_image_free);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    // The kill counter is white text in the top left; the night around it is dark.
    int bright = 0, dark = 0;
    for (int y = 0; y < h / 8; ++y) {
        for (int x = 0; x < w / 4; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
            const int sum = p[0] + p[1] + p[2];
            if (sum > 600) ++bright;
            if (sum < 120) ++dark;
        }
    }
    EXPECT_GT(bright, 20) << "no HUD text drawn";
    EXPECT_GT(dark, bright) << "no night sky behind it";
}

}  // namespace
}  // namespace zf
