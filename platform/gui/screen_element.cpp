/*
 * Hit-tests screen rectangles and finds the canvas above an element.
 */
#include "platform/gui/screen_element.h"

#include "platform/core/scene_object.h"
#include "platform/gui/canvas.h"

namespace zf {

// All four edges count as inside, so a point on the border shared by two touching rectangles is in
// both.
bool ScreenRect::contains(Vec2 point, Vec2 screen) const {
    Vec4 p = pixels(screen);
    return point.x >= p.x && point.x <= p.x + p.z && point.y >= p.y && point.y <= p.y + p.w;
}

int canvasOrderOf(const SceneObject& object) {
    Canvas* c = object.getInParents<Canvas>();
    return c ? c->sortOrder : 0;
}

bool onHiddenCanvas(const SceneObject& object) {
    const Canvas* c = object.getInParents<Canvas>();
    return c && !c->shown();
}

}  // namespace zf
