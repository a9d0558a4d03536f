#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/overlay_item.h"

namespace zf {

class Font;
struct GlyphAtlas;

// One corner of a panel or glyph quad, with everything its item's look needs, so that any
// number of panels and texts draw with one call.
struct OverlayVertex {
    Vec2 pixel{0.0f};  // screen pixels, origin top left
    Vec2 local{0.0f};  // the corner in the panel, 0..1 (glyphs: the middle)
    Vec2 uv{0.0f};     // in the run's atlas (panels: unused)
    Vec2 size{0.0f};   // panel width and height in pixels
    Vec4 color{0.0f};
    Vec4 borderColor{0.0f};
    Vec4 shape{0.0f};  // corner radius, border width, shade, 1 for a panel (no atlas ink)
};

// Consecutive quads drawn with one call, or one picture item drawn on its own.
struct OverlayRun {
    std::size_t firstQuad = 0, quadCount = 0;  // quads of the batch (4 vertices each)
    const GlyphAtlas* atlas = nullptr;         // the texts' atlas; null when the run has only panels
    const OverlayItem* picture = nullptr;      // set for a picture run, which has no quads
};

// Turns overlay items into quads and runs that keep the items' order exactly: a panel joins
// the run before it, a text joins it unless that run's texts use another atlas, and a picture
// is a run of its own. Items that would draw nothing (empty, transparent, texts without a font)
// add nothing. Storage is kept from one frame to the next.
class OverlayBatch {
public:
    // Replaces what the batch holds; texts are laid out with `font` (null: texts are skipped).
    void build(const std::vector<OverlayItem>& items, Font* font);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<OverlayRun>& runs() const { return runs_; }

private:
    void addPanel(const OverlayItem& item);
    void addText(const OverlayItem& item, Font& font);
    // The run a quad drawn with `atlas` (null: any) goes into, opened when the last one cannot take it.
    OverlayRun& runFor(const GlyphAtlas* atlas);
    void addQuad(Vec4 pixels, Vec4 uv, const OverlayVertex& look);

    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayRun> runs_;
};

}  // namespace zf
