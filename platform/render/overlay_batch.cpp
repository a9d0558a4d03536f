/*
 * Turns overlay items into one vertex array, four vertices a quad, and a list of runs that keeps
 * the items' order. Panels and glyphs share a vertex layout, so neighbours can join one run; a
 * change of atlas or a picture starts another. The run must be obtained before its quads are
 * appended, because a new run takes its first quad from the current vertex count.
 */
#include "platform/render/overlay_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace zf {
namespace {

constexpr float kShrinkMargin = 0.92f;  // a shrunk caption keeps this fraction of the width
constexpr float kMinFontPixels = 6.0f;

}  // namespace

void OverlayBatch::build(const std::vector<OverlayItem>& items, Font* font) {
    vertices_.clear();
    runs_.clear();
    for (const OverlayItem& item : items) {
        switch (item.kind) {
            case OverlayItem::Kind::Panel: addPanel(item); break;
            case OverlayItem::Kind::Text:
                if (font) addText(item, *font);
                break;
            // A picture adds no quads; its run points at the caller's item, so that list must stay
            // unchanged while the runs are in use.
            case OverlayItem::Kind::Picture: runs_.push_back({vertices_.size() / 4, 0, nullptr, &item}); break;
        }
    }
}

OverlayRun& OverlayBatch::runFor(const GlyphAtlas* atlas) {
    // Panels need no atlas and fit any run but a picture's; text also needs the run to have the
    // same atlas or none yet. Panel, text in A, panel make one run; text in B then opens a second.
    const bool fits = !runs_.empty() && !runs_.back().picture &&
                      (!atlas || !runs_.back().atlas || runs_.back().atlas == atlas);
    if (!fits) runs_.push_back({vertices_.size() / 4, 0, atlas, nullptr});
    OverlayRun& run = runs_.back();
    if (atlas) run.atlas = atlas;
    return run;
}

void OverlayBatch::addQuad(Vec4 pixels, Vec4 uv, const OverlayVertex& look) {
    const float x0 = pixels.x, y0 = pixels.y, x1 = x0 + pixels.z, y1 = y0 + pixels.w;
    // Corners in the order 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    const Vec2 at[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // uv holds two opposite corners, unlike pixels, which holds a corner and a size.
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) {
        OverlayVertex v = look;
        v.pixel = at[i];
        v.uv = uvs[i];
        vertices_.push_back(v);
    }
}

void OverlayBatch::addPanel(const OverlayItem& item) {
    if (item.rect.z <= 0.0f || item.rect.w <= 0.0f || item.color.w <= 0.0f) return;
    runFor(nullptr).quadCount += 1;
    OverlayVertex look;
    look.size = {item.rect.z, item.rect.w};
    look.color = item.color;
    look.borderColor = item.borderColor;
    const float radius = std::clamp(item.cornerRadius, 0.0f, std::min(item.rect.z, item.rect.w) * 0.5f);
    look.shape = {radius, item.borderWidth, item.shade, 1.0f};
    // addQuad copies one look to all four vertices, so their differing local values are filled in
    // afterwards.
    const std::size_t first = vertices_.size();
    addQuad(item.rect, Vec4{0.0f}, look);
    // The shader places the panel's own corners: 0 and 1 across and down.
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) vertices_[first + static_cast<std::size_t>(i)].local = corners[i];
}

void OverlayBatch::addText(const OverlayItem& item, Font& font) {
    if (item.text.empty() || item.color.w <= 0.0f) return;
    float pixels = std::max(item.fontPixels, kMinFontPixels);
    const GlyphAtlas* atlas = &font.atlas(static_cast<int>(std::lround(pixels)));
    TextBlock block = layoutText(*atlas, item.text, item.box);
    if (item.shrinkToFit && block.widest() > item.rect.z * kShrinkMargin && block.widest() > 0.0f) {
        pixels = std::max(kMinFontPixels, pixels * item.rect.z * kShrinkMargin / block.widest());
        atlas = &font.atlas(static_cast<int>(std::floor(pixels)));
        block = layoutText(*atlas, item.text, item.box);
    }
    // Returning before runFor keeps text without glyphs from opening an empty run.
    if (block.quads.empty()) return;

    OverlayRun& run = runFor(atlas);
    // A glyph is a panel that fills its quad (no corners, no border) inked by the atlas.
    OverlayVertex look;
    look.local = {0.5f, 0.5f};
    look.size = {2.0f, 2.0f};
    if (item.shadow) {
        // Whole-pixel offsets keep the shadow as sharp as the text.
        const float offset = std::max(1.0f, std::round(pixels / 18.0f));
        look.color = {0.0f, 0.0f, 0.0f, 0.7f * item.color.w};
        // Shadow quads go in first so that the text is drawn over them.
        for (const GlyphQuad& q : block.quads) addQuad(q.pixels + Vec4{offset, offset, 0.0f, 0.0f}, q.uv, look);
        run.quadCount += block.quads.size();
    }
    look.color = item.color;
    for (const GlyphQuad& q : block.quads) addQuad(q.pixels, q.uv, look);
    run.quadCount += block.quads.size();
}

}  // namespace zf
