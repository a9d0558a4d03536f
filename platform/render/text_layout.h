#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/glyph_atlas.h"

namespace zf {

// One character's picture placed on the screen.
struct GlyphQuad {
    Vec4 pixels;  // x, y (top left), width, height; x and y on whole pixels
    Vec4 uv;      // u0, v0, u1, v1 in the atlas
};

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };
enum class TextVertical { Top, Middle };

// How a text is laid into its rectangle.
struct TextBox {
    Vec4 rect{0.0f};  // pixels: x, y, width, height
    TextAlign align = TextAlign::Left;
    TextVertical vertical = TextVertical::Middle;
    bool wrap = true;  // break between words where a line would pass the width
};

// Laid-out text: the quads to draw and the shape of the lines.
struct TextBlock {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;  // pixels, trailing spaces left out
    float height = 0.0f;           // all lines
    // The longest line's width; 0 with no lines.
    float widest() const;
};

// The code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// The advance of a run of characters on one line.
float measureText(const GlyphAtlas& atlas, std::u32string_view text);

// Lays the text out line by line: '\n' always breaks; with wrap, a line breaks before a word
// that would pass the box's width (a word wider than the box keeps a line of its own). Lines
// are aligned in the width; the block sits at the top or in the middle of the height (and may
// overflow it). Characters the atlas lacks are drawn as '?'.
TextBlock layoutText(const GlyphAtlas& atlas, std::string_view text, const TextBox& box);

}  // namespace zf
