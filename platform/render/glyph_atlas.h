#pragma once
#include <unordered_map>
#include <vector>

namespace zf {

// Where one character's picture lies in an atlas and how it sits on the line.
struct GlyphInfo {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels of the atlas, x1 and y1 exclusive
    float xoff = 0.0f, yoff = 0.0f;       // top left of the picture from the pen on the baseline
    float advance = 0.0f;                 // how far the pen moves on
};

// The characters of one font at one pixel size, drawn into one 8-bit coverage image.
struct GlyphAtlas {
    int pixelSize = 0;  // em size in pixels
    int width = 0, height = 0;
    std::vector<unsigned char> coverage;  // width × height, rows from the top
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below the baseline, negative
    float lineGap = 0.0f;
    std::unordered_map<char32_t, GlyphInfo> glyphs;

    // The character's glyph, or the one of '?' for a character the atlas lacks (null when the
    // atlas lacks that too).
    const GlyphInfo* find(char32_t c) const {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) it = glyphs.find(U'?');
        return it == glyphs.end() ? nullptr : &it->second;
    }
    float lineHeight() const { return ascent - descent + lineGap; }
};

}  // namespace zf
