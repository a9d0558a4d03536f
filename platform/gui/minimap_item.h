#pragma once
#include "platform/core/class_info.h"

namespace zf {

// An object's marker on the minimap (a stand-in for the minimap package: it keeps the marker's
// state for whatever draws the map). A removed marker never comes back.
class MinimapItem : public ComponentOf<MinimapItem> {
public:
    static constexpr const char* kClassName = "MinimapItem";
    static void describe(ClassBuilder<MinimapItem>& b);

    TextureRef icon;
    Vec4 color{1.0f, 0.2f, 0.2f, 1.0f};
    // Seconds a marker removed without the immediate flag takes to fade out.
    float fadeTime = 0.5f;

    // Takes the marker off the map: at once with `immediate`, else after fadeTime of game time.
    void removeMarker(bool immediate);
    // The end of a fade; runs only as a delayed call.
    void HideMarker();

    // Whether the map shows the marker now.
    bool markerShown() const { return shown_; }
    // Whether removal was asked for (the marker may still be fading).
    bool markerRemoved() const { return removed_; }

private:
    bool shown_ = true;
    bool removed_ = false;
};

}  // namespace zf
