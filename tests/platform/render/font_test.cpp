/*
 * Checks that a font file is turned into one glyph atlas per pixel size, with usable metrics,
 * glyph boxes and ink, and that text measured from an atlas scales with its size. Tests on the
 * default font share a fixture that loads it; the refusal of bad files needs no installed font and
 * runs without the fixture.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/render/text_layout.h"
#include "tests/support/temp_dir.h"

namespace zf {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test reaches the null
        // font pointer.
        if (!std::filesystem::exists(kDefaultFontFile)) GTEST_SKIP() << kDefaultFontFile << " is not installed";
        font = std::make_unique<Font>(kDefaultFontFile);
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, AtlasesHoldTheirSizeAndEveryPrintableCharacter) {
    for (int size : {12, 28, 72}) {
        const GlyphAtlas& a = font->atlas(size);
        EXPECT_EQ(a.pixelSize, size);
        // DejaVu Sans: ascent about 0.93 em, descent about 0.24 em.
        EXPECT_NEAR(a.ascent, 0.93f * static_cast<float>(size), 0.05f * static_cast<float>(size));
        EXPECT_LT(a.descent, 0.0f);
        for (char32_t c : std::u32string(U"Killed 0/10 Health 100 \u00e9\u00fc")) ASSERT_TRUE(a.glyphs.contains(c)) << size;
        // Pictures lie inside the image and the image holds some ink.
        for (const auto& [c, g] : a.glyphs) {
            ASSERT_LE(g.x1, a.width);
            ASSERT_LE(g.y1, a.height);
        }
        // Metrics and boxes could be right over a blank image; this asks for at least one pixel
        // more than half covered.
        EXPECT_NE(std::count_if(a.coverage.begin(), a.coverage.end(), [](unsigned char v) { return v > 128; }), 0);
    }
}

TEST_F(FontTest, AdvancesAreProportionalAndScaleWithSize) {
    const GlyphAtlas& a = font->atlas(28);
    EXPECT_GT(a.glyphs.at(U'W').advance, a.glyphs.at(U'i').advance * 2.0f);
    const float small = measureText(font->atlas(14), U"Health 100");
    const float large = measureText(font->atlas(28), U"Health 100");
    EXPECT_NEAR(large / small, 2.0f, 0.05f);
}

TEST_F(FontTest, TheSameSizeIsMadeOnceAndSizesAreClamped) {
    // Addresses are compared, so a second atlas with equal contents would fail.
    EXPECT_EQ(&font->atlas(20), &font->atlas(20));
    // Requested sizes are held to 4..256.
    EXPECT_EQ(font->atlas(1).pixelSize, 4);
    EXPECT_EQ(font->atlas(100000).pixelSize, 256);
}

TEST(FontFileTest, AMissingOrBrokenFileIsRefusedNamingIt) {
    test::TempDir dir;
    const auto junk = dir / "junk.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before Font
    // opens the file.
    std::ofstream(junk) << "not a font at all";
    for (const std::filesystem::path& file : {dir / "none.ttf", junk}) {
        try {
            Font f(file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zf
