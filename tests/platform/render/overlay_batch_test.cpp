/*
 * Gives OverlayBatch lists of items and checks what it makes of them: vertices, four to a quad,
 * and runs, each a stretch of quads that share a glyph atlas or a single picture. The helpers
 * build items with few fields set, and the fixture holds one font and one batch for each test. A
 * build replaces the result of the one before, and its runs point at the font's atlases and at the
 * caller's items, so both must outlive any reading of the runs.
 */
#include "platform/render/overlay_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/render/font.h"

namespace zf {
namespace {

OverlayItem panel(Vec4 rect, Vec4 color) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Panel;
    item.rect = rect;
    item.color = color;
    return item;
}

// The item's own rect and its text box get the same 400x60 area, roomy enough for the short
// strings here. A test that moves one has to move the other too.
OverlayItem text(const std::string& s, float pixels, Vec4 color, bool shadow = false) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Text;
    item.rect = {0, 0, 400, 60};
    item.box.rect = item.rect;
    item.text = s;
    item.fontPixels = pixels;
    item.color = color;
    item.shadow = shadow;
    return item;
}

// No picture data is set: the kind alone is enough for the batch to give the item a run of its
// own.
OverlayItem picture() {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Picture;
    item.rect = {0, 0, 10, 10};
    return item;
}

class OverlayBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can use font without a
        // null check.
        if (!std::filesystem::exists(kDefaultFontFile)) GTEST_SKIP() << kDefaultFontFile << " is not installed";
        font = std::make_unique<Font>(kDefaultFontFile);
    }
    // The colour of each quad in drawing order (every corner of a quad must agree).
    std::vector<Vec4> quadColors() const {
        std::vector<Vec4> out;
        const auto& v = batch.vertices();
        EXPECT_EQ(v.size() % 4, 0u);
        // The i + 3 bound keeps a broken vertex count from reading past the end: with 6 vertices
        // only the first quad is visited, and the check above reports the rest.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(v[i + k].color, v[i].color) << "quad " << i / 4;
            out.push_back(v[i].color);
        }
        return out;
    }
    // Declared before the batch and so destroyed after it, as the batch's runs point at atlases
    // this font owns.
    std::unique_ptr<Font> font;
    OverlayBatch batch;
};

const Vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(OverlayBatchTest, RunsKeepTheItemsOrderAndBreakOnlyAtPicturesAndAtlasChanges) {
    // One quad for each panel and each glyph, none for the picture: 1 + 2 + 1 + 1 = 5 before the
    // picture, then 2 with the 32 px atlas and 2 with the 20 px one, 9 in all.
    const std::vector<OverlayItem> items = {
        panel({0, 0, 50, 20}, kRed),     text("ab", 20, kGreen),  panel({0, 0, 50, 20}, kBlue),
        text("c", 20, kWhite),           picture(),               panel({5, 5, 10, 10}, kGrey),
        text("d", 32, kRed),             text("e", 20, kBlue),    panel({0, 0, 1, 1}, kGreen),
    };
    batch.build(items, font.get());
    // Asking again for a size must return the same atlas object, because the runs are compared by
    // address.
    const GlyphAtlas* small = &font->atlas(20);
    const GlyphAtlas* large = &font->atlas(32);

    const auto& runs = batch.runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].atlas, small);
    EXPECT_EQ(runs[0].firstQuad, 0u);
    EXPECT_EQ(runs[0].quadCount, 5u) << "panel, 2 glyphs, panel, 1 glyph";
    // The run points into the caller's list instead of holding a copy of the item.
    EXPECT_EQ(runs[1].picture, &items[4]);
    EXPECT_EQ(runs[1].quadCount, 0u);
    EXPECT_EQ(runs[2].atlas, large) << "a panel after a picture takes the next text's atlas";
    EXPECT_EQ(runs[2].firstQuad, 5u);
    EXPECT_EQ(runs[2].quadCount, 2u);
    EXPECT_EQ(runs[3].atlas, small);
    // firstQuad counts quads, not vertices, and the picture takes up none: 5 + 2 = 7.
    EXPECT_EQ(runs[3].firstQuad, 7u);
    EXPECT_EQ(runs[3].quadCount, 2u) << "the last panel joins the text before it";
    EXPECT_EQ(quadColors(), (std::vector<Vec4>{kRed, kGreen, kGreen, kBlue, kWhite, kGrey, kRed, kBlue, kGreen}));
}

TEST_F(OverlayBatchTest, ItemsThatDrawNothingAddNothingAndPanelsAloneHaveNoAtlas) {
    // One is left out for its zero alpha, the other for its zero width. The two texts below go for
    // an empty string and a zero alpha.
    OverlayItem transparent = panel({0, 0, 10, 10}, {1, 1, 1, 0});
    OverlayItem empty = panel({0, 0, 0, 10}, kRed);
    batch.build({transparent, empty, text("", 20, kRed), text("x", 20, {1, 1, 1, 0}), panel({1, 2, 3, 4}, kBlue)},
                font.get());
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].atlas, nullptr);
    EXPECT_EQ(quadColors(), std::vector<Vec4>{kBlue});

    batch.build({text("x", 20, kRed), panel({1, 2, 3, 4}, kBlue)}, nullptr);
    EXPECT_EQ(quadColors(), std::vector<Vec4>{kBlue}) << "without a font texts are skipped, the rest drawn";
    batch.build({}, font.get());
    EXPECT_TRUE(batch.runs().empty());
    EXPECT_TRUE(batch.vertices().empty()) << "nothing is left over from the frame before";
}

TEST_F(OverlayBatchTest, PanelCornersCarryTheirShapeWithTheRadiusClampedToTheShortSide) {
    OverlayItem p = panel({10, 20, 100, 30}, kRed);
    // Larger than the panel allows: half of the short side, 30 / 2 = 15, is what must arrive in
    // the shape.
    p.cornerRadius = 40;
    p.borderWidth = 2;
    p.borderColor = kWhite;
    p.shade = 0.25f;
    batch.build({p}, font.get());
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Clockwise from the top left with y growing downward: 10 + 100 = 110 and 20 + 30 = 50.
    const Vec2 pixels[4] = {{10, 20}, {110, 20}, {110, 50}, {10, 50}};
    const Vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].pixel, pixels[i]);
        EXPECT_EQ(v[i].local, local[i]);
        EXPECT_EQ(v[i].size, Vec2(100, 30));
        // In order: corner radius, border width, shade, and the share of the fill that needs no
        // atlas.
        EXPECT_EQ(v[i].shape, Vec4(15, 2, 0.25f, 1)) << "radius at most half the height; 1: no atlas ink";
        EXPECT_EQ(v[i].borderColor, kWhite);
    }
}

TEST_F(OverlayBatchTest, AShadowIsADarkerCopyDrawnFirstOnWholePixelsBelowAndRight) {
    batch.build({text("Hi", 36, {1, 1, 1, 0.5f}, true)}, font.get());
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 16u) << "two glyphs, each with its shadow";
    // The shadow is black and fainter than its text: 0.35 against the text's alpha of 0.5.
    const Vec4 shadow{0, 0, 0, 0.35f};
    EXPECT_EQ(quadColors(), (std::vector<Vec4>{shadow, shadow, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}}));
    // Vertices 0 to 7 are the two shadow quads and 8 to 15 the glyphs, so i + 8 is the same corner
    // of the same letter. Both use the same uv, since a shadow is the same glyph drawn elsewhere.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(v[i].pixel, v[i + 8].pixel + Vec2(2, 2)) << "36 px text: a 2 px shadow";
        EXPECT_EQ(v[i].uv, v[i + 8].uv);
        EXPECT_EQ(v[i].shape.w, 0.0f) << "glyphs take their ink from the atlas";
    }
}

TEST_F(OverlayBatchTest, ACaptionTooWideShrinksToASmallerAtlasThatFits) {
    OverlayItem caption = text("A caption far too wide", 40, kWhite);
    caption.rect = caption.box.rect = {100, 0, 120, 40};
    caption.shrinkToFit = true;
    batch.build({caption}, font.get());
    ASSERT_EQ(batch.runs().size(), 1u);
    // The atlas shows which size was chosen: shrinking picks a smaller atlas and does not squeeze
    // the 40 px glyphs.
    EXPECT_LT(batch.runs()[0].atlas->pixelSize, 40);
    // The box starts at 100 and is 120 wide, so no glyph corner may lie right of 220.
    for (const OverlayVertex& v : batch.vertices()) {
        EXPECT_GE(v.pixel.x, 100.0f);
        EXPECT_LE(v.pixel.x, 220.0f);
    }
}

}  // namespace
}  // namespace zf
