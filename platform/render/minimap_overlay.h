#pragma once
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/overlay_item.h"

namespace zf {

class Scene;

// The name of the image sprite that is drawn as the minimap.
inline constexpr const char* kMinimapSprite = "radar";
// Metres from the player to the edge of the map.
inline constexpr float kMinimapRange = 50.0f;

// Draws the minimap into `rect` (pixels): a round dark face with range rings, the markers of
// the scene's shown MinimapItems within range, and the player at the centre; the map turns
// with the view, so what is ahead of the player is up. The player is the object tagged
// "Player", else the view's own position.
void addMinimap(std::vector<OverlayItem>& out, Vec4 rect, Vec4 tint, const Scene& scene, const CameraView& view);

}  // namespace zf
