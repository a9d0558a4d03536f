/*
 * Turns UTF-8 text into glyph quads placed inside one rectangle. The text is decoded to code
 * points and broken into lines; each line is then measured, aligned, and walked with a pen that
 * emits a quad for each glyph with a visible picture. Wrapping, alignment and pen steps all use
 * the advances of the same atlas, so the measured widths agree with what is placed. Nothing is
 * kept between calls.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Splits at '\n', then (with wrap) greedily between words.
std::vector<std::u32string> breakLines(const GlyphAtlas& atlas, const std::u32string& text, const TextBox& box) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // The bound is inclusive so that empty text still gives one empty line, and "a\n" gives "a"
    // followed by an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string_view para(text.data() + start, end - start);
        if (!box.wrap) {
            lines.emplace_back(para);
        } else {
            std::u32string line;
            std::size_t i = 0;
            bool any = false;
            // Consecutive spaces yield empty words, which put the spaces back into the candidate:
            // "a  b" is rebuilt with both.
            while (i <= para.size()) {
                std::size_t sp = para.find(U' ', i);
                if (sp == std::u32string_view::npos) sp = para.size();
                std::u32string_view word = para.substr(i, sp - i);
                std::u32string candidate = line;
                if (any) candidate += U' ';
                candidate += word;
                // The test for an empty line stops an overlong first word from pushing a blank
                // line ahead of itself. On a break, the space before the word is dropped.
                if (any && !line.empty() && measureText(atlas, candidate) > box.rect.z) {
                    lines.push_back(line);
                    line.assign(word);
                } else {
                    line = std::move(candidate);
                }
                any = true;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// Leaves trailing spaces out, which would otherwise shift centred and right-aligned lines to the
// left.
float trimmedWidth(const GlyphAtlas& atlas, std::u32string_view line) {
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == U' ') --n;
    return measureText(atlas, line.substr(0, n));
}

}  // namespace

float TextBlock::widest() const {
    return lineWidths.empty() ? 0.0f : *std::max_element(lineWidths.begin(), lineWidths.end());
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
        // so c goes 0x2, 0x82, 0x20AC.
        char32_t c = extra == 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont >> 6) != 0x2) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Skipping just the lead byte keeps what follows: C3 followed by 'A' gives U+FFFD,
            // then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float measureText(const GlyphAtlas& atlas, std::u32string_view text) {
    float w = 0.0f;
    for (char32_t c : text)
        if (const GlyphInfo* g = atlas.find(c)) w += g->advance;
    return w;
}

TextBlock layoutText(const GlyphAtlas& atlas, std::string_view text, const TextBox& box) {
    TextBlock block;
    const std::vector<std::u32string> lines = breakLines(atlas, decodeUtf8(text), box);
    const float lineHeight = std::round(atlas.lineHeight());
    block.height = lineHeight * static_cast<float>(lines.size());
    float top = box.rect.y;
    // A block taller than the box gives a negative offset and overflows equally at both ends:
    // height 40 with a block of 60 starts 10 pixels above.
    if (box.vertical == TextVertical::Middle) top += (box.rect.w - block.height) * 0.5f;
    const float invW = atlas.width > 0 ? 1.0f / static_cast<float>(atlas.width) : 0.0f;
    const float invH = atlas.height > 0 ? 1.0f / static_cast<float>(atlas.height) : 0.0f;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float width = trimmedWidth(atlas, line);
        block.lineWidths.push_back(width);
        float x = box.rect.x;
        if (box.align == TextAlign::Center) x += (box.rect.z - width) * 0.5f;
        else if (box.align == TextAlign::Right) x += box.rect.z - width;
        // Whole pixels for the pen and the baseline keep each glyph texel for pixel.
        float pen = std::round(x);
        const float baseline = std::round(top + lineHeight * static_cast<float>(li) + atlas.ascent);
        for (char32_t c : line) {
            const GlyphInfo* g = atlas.find(c);
            if (!g) continue;
            const float w = static_cast<float>(g->x1 - g->x0), h = static_cast<float>(g->y1 - g->y0);
            // A glyph with an empty picture gets no quad but still moves the pen.
            if (w > 0.0f && h > 0.0f) {
                GlyphQuad q;
                q.pixels = {std::round(pen + g->xoff), baseline + std::round(g->yoff), w, h};
                q.uv = {static_cast<float>(g->x0) * invW, static_cast<float>(g->y0) * invH,
                        static_cast<float>(g->x1) * invW, static_cast<float>(g->y1) * invH};
                block.quads.push_back(q);
            }
            // The advance is added unrounded, so any fraction carries on to later glyphs instead
            // of being lost at each one.
            pen += g->advance;
        }
    }
    return block;
}

}  // namespace zf
