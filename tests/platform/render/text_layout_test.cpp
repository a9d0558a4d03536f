#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

namespace zf {
namespace {

// Every character 10 px on, its picture 8 × 10 px one pixel right of the pen and 8 px above the
// baseline; lines 12 px apart. No 'Z', so it stands in for a character the font lacks.
GlyphAtlas monoAtlas() {
    GlyphAtlas a;
    a.pixelSize = 10;
    a.width = a.height = 256;
    a.ascent = 8.0f;
    a.descent = -3.0f;
    a.lineGap = 1.0f;
    int slot = 0;
    for (char32_t c = U' '; c <= U'~'; ++c) {
        if (c == U'Z') continue;
        GlyphInfo g;
        g.x0 = (slot % 16) * 9;
        g.y0 = (slot / 16) * 11;
        g.x1 = c == U' ' ? g.x0 : g.x0 + 8;  // a space has no picture
        g.y1 = c == U' ' ? g.y0 : g.y0 + 10;
        g.xoff = 1.0f;
        g.yoff = -8.0f;
        g.advance = 10.0f;
        a.glyphs.emplace(c, g);
        ++slot;
    }
    a.glyphs.emplace(U'\u00e9', a.glyphs.at(U'e'));  // é
    return a;
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextBlock lay(std::string_view text, Vec4 rect, TextAlign align = TextAlign::Left, bool wrap = true,
                  TextVertical vertical = TextVertical::Top) {
        TextBox box;
        box.rect = rect;
        box.align = align;
        box.wrap = wrap;
        box.vertical = vertical;
        return layoutText(atlas, text, box);
    }
    GlyphAtlas atlas = monoAtlas();
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheWidth) {
    struct Case {
        TextAlign align;
        float firstX;  // the first glyph's left edge: line start + xoff
    };
    // "abc" is 30 px wide in a 200 px box at x = 100.
    for (const Case& c : std::vector<Case>{{TextAlign::Left, 101}, {TextAlign::Center, 186}, {TextAlign::Right, 271}}) {
        const TextBlock b = lay("abc", {100, 50, 200, 40}, c.align);
        ASSERT_EQ(b.quads.size(), 3u);
        EXPECT_EQ(b.quads[0].pixels.x, c.firstX) << static_cast<int>(c.align);
        EXPECT_EQ(b.quads[1].pixels.x - b.quads[0].pixels.x, 10.0f) << "glyph advance";
        EXPECT_EQ(b.lineWidths, std::vector<float>{30.0f});
    }
}

TEST_F(TextLayoutTest, BaselinesAndVerticalPlacement) {
    const TextBlock top = lay("a\nb", {0, 100, 100, 60}, TextAlign::Left, true, TextVertical::Top);
    ASSERT_EQ(top.quads.size(), 2u);
    EXPECT_EQ(top.height, 24.0f);
    EXPECT_EQ(top.quads[0].pixels.y, 100.0f) << "baseline at ascent 8, picture top 8 above it";
    EXPECT_EQ(top.quads[1].pixels.y, 112.0f) << "the next line one line height down";
    const TextBlock middle = lay("a\nb", {0, 100, 100, 60}, TextAlign::Left, true, TextVertical::Middle);
    EXPECT_EQ(middle.quads[0].pixels.y, 118.0f) << "a 24 px block centred in 60 px";
    // Whole pixels even when the centre falls between two.
    const TextBlock odd = lay("a", {0.3f, 10, 100, 13}, TextAlign::Center, true, TextVertical::Middle);
    EXPECT_EQ(odd.quads[0].pixels.x, std::round(odd.quads[0].pixels.x));
    EXPECT_EQ(odd.quads[0].pixels.y, std::round(odd.quads[0].pixels.y));
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<float> lines;
    };
    const std::vector<Case> cases{
        {"aa bb cc", 200, true, {80}},           // fits
        {"aa bb cc", 50, true, {50, 20}},        // "aa bb" is exactly 50
        {"aa bb cc", 49, true, {20, 20, 20}},
        {"aa bb cc", 49, false, {80}},           // no wrap: one long line
        {"abcdefgh ij", 30, true, {80, 20}},     // a long word keeps its own line
        {"ab\n\ncd", 200, true, {20, 0, 20}},    // hard breaks, blank line kept
        {"ab ", 200, true, {20}},                // trailing space not counted
        {"", 200, true, {0}},
    };
    for (const Case& c : cases) {
        const TextBlock b = lay(c.text, {0, 0, c.width, 100}, TextAlign::Left, c.wrap);
        EXPECT_EQ(b.lineWidths, c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextLayoutTest, WrappedLinesAreEachAligned) {
    const TextBlock b = lay("aaaa bb", {0, 0, 45, 100}, TextAlign::Right);
    ASSERT_EQ(b.lineWidths.size(), 2u);
    ASSERT_EQ(b.quads.size(), 6u);
    EXPECT_EQ(b.quads[0].pixels.x, 45.0f - 40.0f + 1.0f);
    EXPECT_EQ(b.quads[4].pixels.x, 45.0f - 20.0f + 1.0f);
    EXPECT_GT(b.quads[4].pixels.y, b.quads[0].pixels.y);
}

TEST_F(TextLayoutTest, SpacesAdvanceWithoutAPictureAndUnknownCharactersShowAsQuestionMarks) {
    const TextBlock spaced = lay("a b", {0, 0, 200, 20});
    ASSERT_EQ(spaced.quads.size(), 2u);
    EXPECT_EQ(spaced.quads[1].pixels.x - spaced.quads[0].pixels.x, 20.0f);
    const TextBlock unknown = lay("aZ", {0, 0, 200, 20});
    ASSERT_EQ(unknown.quads.size(), 2u);
    const GlyphInfo& q = atlas.glyphs.at(U'?');
    EXPECT_FLOAT_EQ(unknown.quads[1].uv.x, static_cast<float>(q.x0) / 256.0f);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string code;
    };
    const std::vector<Case> cases{
        {"abc", U"abc"},
        {"caf\xc3\xa9", U"caf\u00e9"},
        {"\xe2\x82\xac 5", U"\u20ac 5"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"a\xc3", U"a\uFFFD"},            // cut short at the end
        {"\xc3(", U"\uFFFD("},            // a continuation byte missing
        {"\xff!", U"\uFFFD!"},            // never a valid first byte
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.code) << c.text;
}

TEST_F(TextLayoutTest, MeasuresMultiByteTextByCharacters) {
    EXPECT_EQ(measureText(atlas, decodeUtf8("caf\xc3\xa9")), 40.0f);
}

}  // namespace
}  // namespace zf
