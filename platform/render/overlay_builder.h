#pragma once
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/overlay_item.h"

namespace zf {

class Scene;
class Gui;

// Text sizes are given in pixels at this many screen lines and scale with the screen height.
inline constexpr float kReferenceLines = 720.0f;
// On a world-space canvas a label's fontSize is its em size in hundredths of a metre.
inline constexpr float kWorldFontMetresPerUnit = 0.01f;
// Immediate-mode labels have no size of their own.
inline constexpr float kImmediateFontSize = 18.0f;

// Turns what the scene shows on its GUI into overlay items for a screen of `screen` pixels:
// first the world-space canvases (far to near), each facing the camera at its object's world
// position, with element rects in metres from that point (x to the right, y downward, as on the
// screen), shrinking with distance; then the screen canvases by sort order (equal orders in scene
// order); then the immediate-mode draw commands of the GUI's last draw pass (scaled from the GUI's
// screen size). Within a canvas, elements are drawn in scene order: images as their picture when
// the GUI has it (turned with their object about the forward axis), else as plain rectangles (an
// object's local x scale scales the width about the left edge; the "radar" sprite is the minimap), labels with their font size scaled
// to the screen height, buttons as shaded rounded panels with their caption. Immediate textures and
// styled buttons are their pictures, the busy spinner a ring of dots, a notice a dark strip with its
// line. Only live canvases and elements count; an element belongs to its nearest canvas, and
// elements under no canvas are not drawn.
std::vector<OverlayItem> buildOverlay(const Scene& scene, const Gui* gui, Vec2 screen, const CameraView& view);

}  // namespace zf
