#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// Fixed views of the game drawn in a virtual display and compared with the kept reference
// images in tests/platform/render/images/. After an intended change of the look, run
// scripts/bless-images (it sets ZF_BLESS_IMAGES=1) to keep the new pictures instead.
struct View {
    const char* name;
    const char* scene;
    const char* timeline;  // steps a fixed-frame run (and places the camera)
    int frames;
};

const View kViews[] = {
    {"level1_start", "level1", "", 20},
    // Zombie1's pack sent away: one zombie alone in the view.
    {"level1_zombie", "level1",
     "0.02 place Zombie2 @Zombie1 60 0 0\n0.02 place Zombie3 @Zombie1 64 0 0\n0.02 place Zombie4 @Zombie1 68 0 0\n0.02 place Zombie5 @Zombie1 72 0 0\n"
     "0.02 place Player @Zombie1 0 0 -3\n0.02 place tag:MainCamera @Zombie1 0 1.2 -2.5\n"
     "0.3 place tag:MainCamera @Zombie1 0 1.2 -2.0\n",
     20},
    {"level1_paused", "level1", "0.1 hold P\n0.2 release P\n", 20},
    // A round into a zombie: the hit marks round the crosshair and the zombie's bar held up.
    {"level1_hit", "level1",
     "0.02 place Zombie2 @Zombie1 60 0 0\n0.02 place Zombie3 @Zombie1 64 0 0\n0.02 place Zombie4 @Zombie1 68 0 0\n0.02 place Zombie5 @Zombie1 72 0 0\n"
     "0.02 place Player @Zombie1 0 0 -3\n0.02 place tag:MainCamera @Zombie1 0 1.2 -2.5\n"
     "0.3 place tag:MainCamera @Zombie1 0 1.2 -2.0\n0.3 hold Fire1\n0.32 release Fire1\n",
     20},
    // Bitten from the left: the red flash and the left edge.
    {"level1_bitten", "level1", "0.02 place Zombie2 @Zombie1 60 0 0\n0.02 place Zombie3 @Zombie1 64 0 0\n0.02 place Zombie4 @Zombie1 68 0 0\n0.02 place Zombie5 @Zombie1 72 0 0\n" "0.02 place Player @Zombie1 1.2 0 0\n", 60},
    // A finger on the screen brings the touch controls up.
    {"level1_touch", "level1", "0.05 tap 240 12\n", 20},
    // Each place's own sky, fog, light, ground and props, from its spawn.
    {"level2_start", "level2", "", 20},
    {"level3_start", "level3", "", 20},
    {"level4_start", "level4", "", 20},
    {"level5_start", "level5", "", 20},
    {"level2_crawler", "level2",
     "0.02 place Player @Crawler1 0 0 -5\n0.02 place tag:MainCamera @Crawler1 0.8 1.1 -3.4\n"
     "0.3 place tag:MainCamera @Crawler1 0.8 1.1 -3.2\n",
     20},
    {"arena_start", "arena", "", 20},
    {"arena_out_of_life", "arena",
     "0.02 op PlayerCtrl.Injured\n0.02 op PlayerCtrl.Injured\n0.02 op PlayerCtrl.Injured\n0.02 op PlayerCtrl.Injured\n"
     "0.02 op PlayerCtrl.Injured\n",
     30},
};

// Names the view in test listings instead of its bytes.
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

// Pictures that differ this little are the same picture drawn by another build of the driver.
constexpr int kPixelTolerance = 40;          // per channel
constexpr double kMaxDifferentPixels = 0.02;  // fraction
constexpr double kMaxMeanDifference = 3.0;    // per channel, 0..255

fs::path referenceDir() { return fs::path(ZF_CONTENT_DIR).parent_path() / "tests" / "platform" / "render" / "images"; }

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

Picture load(const fs::path& file) {
    Picture p;
    int channels = 0;
    p.pixels.reset(stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

// Each view is a test of its own: views run side by side, and a slow or stuck one is named.
class ImageTest : public ::testing::TestWithParam<View> {};

TEST_P(ImageTest, LooksAsKept) {
    if (!test::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    const auto game = test::gameBinary();
    if (!game) GTEST_SKIP() << "the game is not built beside this test";
    const bool bless = std::getenv("ZF_BLESS_IMAGES") != nullptr;
    const View& v = GetParam();
    test::TempDir dir;
    // Full resolution always, so the picture does not depend on how fast the machine is.
    std::ofstream(dir / "settings.json") << R"({"autoRenderScale": false, "renderScale": 1.0, "vsync": false})";
    std::ofstream(dir / "view.txt") << "# a fixed-step run\n" << v.timeline;
    const fs::path shot = dir / "shot.png";
    test::ChildProcess run = test::ChildProcess::built(*game)
                                 .args({"--scene", v.scene, "--frames", std::to_string(v.frames), "--screen", "480x270",
                                        "--seed", "1", "--input", (dir / "view.txt").string(), "--data-dir",
                                        dir.path().string(), "--screenshot", shot.string()})
                                 .inVirtualDisplay()
                                 .output(dir / "out.txt");
    ASSERT_EQ(run.run(), 0) << run.describe();
    const fs::path reference = referenceDir() / (std::string(v.name) + ".png");
    if (bless) {
        fs::create_directories(reference.parent_path());
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(fs::exists(reference)) << reference << " is missing: run scripts/bless-images";
    const Picture got = load(shot), want = load(reference);
    ASSERT_TRUE(got.pixels && want.pixels);
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    const std::size_t n = static_cast<std::size_t>(got.width) * static_cast<std::size_t>(got.height);
    std::size_t different = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(got.pixels.get()[i * 3 + c] - want.pixels.get()[i * 3 + c]);
            worst = std::max(worst, d);
            sum += d;
        }
        if (worst > kPixelTolerance) ++different;
    }
    const double fraction = static_cast<double>(different) / static_cast<double>(n);
    const double mean = sum / static_cast<double>(n * 3);
    const fs::path kept = fs::temp_directory_path() / (std::string("zombiefps-") + v.name + ".png");
    if (fraction > kMaxDifferentPixels || mean > kMaxMeanDifference) fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    EXPECT_LE(fraction, kMaxDifferentPixels) << "the new picture is kept at " << kept;
    EXPECT_LE(mean, kMaxMeanDifference) << "the new picture is kept at " << kept;
}

INSTANTIATE_TEST_SUITE_P(FixedViews, ImageTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zf
