#pragma once
#include "platform/core/class_info.h"
#include "platform/core/math.h"

namespace zf {

// Where an element sits on the screen: a rectangle in fractions of the screen (x, y from the top
// left, width, height), so layouts hold at any resolution.
struct ScreenRect {
    Vec4 rect{0.0f, 0.0f, 0.0f, 0.0f};
    bool contains(Vec2 point, Vec2 screen) const;
    // In pixels: x, y, width, height.
    Vec4 pixels(Vec2 screen) const { return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y}; }
};

// The sort order of the canvas an element belongs to (the nearest Canvas above it), or 0.
int canvasOrderOf(const SceneObject& object);
// Whether the canvas an element belongs to is off the screen now (a canvas switched off, touch
// controls put away); an element under no canvas is not.
bool onHiddenCanvas(const SceneObject& object);

}  // namespace zf
