/*
 * Rasterises a TrueType font into coverage images, one per pixel size, each with a table of where
 * its glyphs lie. The constructor loads and parses the file once; atlas() then serves a size from
 * the cache or packs it. The parsed info_ points into data_, so those bytes must stay unchanged
 * for the Font's life. atlas() changes the cache without a lock, so calls must not overlap between
 * threads.
 */
#include "platform/render/font.h"

#include "platform/core/file_reader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace zf {
namespace {

// A run of code points: {32, 95} covers 32 to 126 and {160, 96} covers 160 to 255.
struct CodeRange {
    int first;
    int count;
};
// Printable ASCII and the printable part of Latin-1 (accents, degree sign, ...).
constexpr std::array<CodeRange, 2> kRanges{{{32, 95}, {160, 96}}};

}  // namespace

Font::Font(const std::filesystem::path& file) : file_(file), info_(std::make_unique<stbtt_fontinfo>()) {
    try {
        const std::string bytes = readFileLimited(file, kMaxMediaFileBytes);
        data_.assign(bytes.begin(), bytes.end());
    } catch (const FileReadError& e) {
        throw std::runtime_error("font " + std::string(e.what()) + " (is fonts-dejavu-core installed?)");
    }
    // An empty file becomes -1 here, so stb_truetype is not asked to read from an empty buffer.
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset))
        throw std::runtime_error("font " + file.string() + ": not a TrueType font");
}

// Defined here, where stbtt_fontinfo is a complete type, because unique_ptr needs that to delete
// it.
Font::~Font() = default;

const GlyphAtlas& Font::atlas(int pixelSize) {
    // Clamping before the lookup lets sizes 2 and 4 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return *it->second;

    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->pixelSize = pixelSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->descent = static_cast<float>(descent) * scale;
    atlas->lineGap = static_cast<float>(gap) * scale;

    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const CodeRange& r : kRanges) packed.emplace_back(static_cast<std::size_t>(r.count));
    // Grow the image until every glyph fits.
    for (int side = 128;; side *= 2) {
        const int w = side, h = side;
        // A failed try may have left some glyphs drawn, so each size starts from a blank image.
        atlas->coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        ranges.clear();
        for (std::size_t i = 0; i < kRanges.size(); ++i) {
            stbtt_pack_range r{};
            // STBTT_POINT_SIZE makes the number an em size, matching the scale used for the ascent
            // above; a plain number would mean the height from ascent to descent.
            r.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            r.first_unicode_codepoint_in_range = kRanges[i].first;
            r.num_chars = kRanges[i].count;
            r.chardata_for_range = packed[i].data();
            ranges.push_back(r);
        }
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas->coverage.data(), w, h, 0, 1, nullptr))
            throw std::runtime_error("font " + file_.string() + ": out of memory packing glyphs");
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (ok) {
            atlas->width = w;
            atlas->height = h;
            break;
        }
        // The side doubles from 128 up to 4096. A throw here leaves the cache untouched.
        if (side >= 4096) throw std::runtime_error("font " + file_.string() + ": glyphs do not fit a 4096 atlas");
    }
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        for (int c = 0; c < kRanges[i].count; ++c) {
            const stbtt_packedchar& p = packed[i][static_cast<std::size_t>(c)];
            GlyphInfo g;
            g.x0 = p.x0;
            g.y0 = p.y0;
            g.x1 = p.x1;
            g.y1 = p.y1;
            g.xoff = p.xoff;
            g.yoff = p.yoff;
            g.advance = p.xadvance;
            atlas->glyphs.emplace(static_cast<char32_t>(kRanges[i].first + c), g);
        }
    }
    // The map holds pointers and no entry is erased, so the returned reference stays valid as long
    // as the Font.
    return *atlases_.emplace(pixelSize, std::move(atlas)).first->second;
}

}  // namespace zf
