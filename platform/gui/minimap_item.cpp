/*
 * Takes a marker off the minimap in two steps: removed_ records the request, and shown_ goes false
 * when the fade ends.
 */
#include "platform/gui/minimap_item.h"

namespace zf {

void MinimapItem::describe(ClassBuilder<MinimapItem>& b) {
    b.field("icon", &MinimapItem::icon)
        .field("color", &MinimapItem::color)
        .field("fadeTime", &MinimapItem::fadeTime)
        .operation("HideMarker", &MinimapItem::HideMarker);
}

void MinimapItem::removeMarker(bool immediate) {
    if (removed_) {
        if (immediate) HideMarker();
        return;
    }
    // Set before the fade starts, so a second plain call cannot queue another one, while an
    // immediate call still cuts it short.
    removed_ = true;
    if (immediate || fadeTime <= 0.0f || !isLive()) {
        HideMarker();
    } else {
        callLater("HideMarker", fadeTime);
    }
}

void MinimapItem::HideMarker() { shown_ = false; }

}  // namespace zf
