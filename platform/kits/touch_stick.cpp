/*
 * Follows one finger from touch to release and writes its offset to two input axes. `everyFrame`
 * claims a finger that begins on the rectangle, keeps its id and starting point, and finds it
 * again by that id. The axes are written only while a finger is followed and once on letting go.
 */
#include "platform/kits/touch_stick.h"

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"

namespace zf {

void TouchStick::describe(ClassBuilder<TouchStick>& b) {
    b.field("rect", &TouchStick::rect)
        .field("radius", &TouchStick::radius)
        .field("horizontalAxis", &TouchStick::horizontalAxis)
        .field("verticalAxis", &TouchStick::verticalAxis);
}

Vec2 TouchStick::deflection(Vec2 centre, Vec2 at, float radiusPixels) {
    if (radiusPixels <= 0.0f) return Vec2(0.0f);
    // With a radius of 100 pixels, 30 right and 40 up gives (0.3, 0.4); 300 and 400 has length 5
    // and is cut to (0.6, 0.8), keeping its direction.
    Vec2 d = (at - centre) / radiusPixels;
    d.y = -d.y;  // screen y grows downward
    const float length = glm::length(d);
    return length > 1.0f ? d / length : d;
}

void TouchStick::centre(Input& input) {
    tracking_ = false;
    input.setAxis(horizontalAxis, 0.0f);
    input.setAxis(verticalAxis, 0.0f);
}

void TouchStick::everyFrame() {
    Input* input = engine().find<Input>();
    if (!input) return;
    // Nothing to follow and no finger down: hidden or shown, it stays at rest.
    if (!tracking_ && input->touches().empty()) return;
    const Gui* gui = engine().find<Gui>();
    if (!gui) return;
    if (onHiddenCanvas(object())) {
        if (tracking_) centre(*input);
        return;
    }
    const Vec2 screen = gui->screenSize();
    const TouchPoint* mine = nullptr;
    for (const TouchPoint& t : input->touches()) {
        if (tracking_ && t.id == finger_) mine = &t;
        // Once a finger is claimed, later ones are passed over.
        if (!tracking_ && t.began && !t.ended && ScreenRect{rect}.contains(t.position, screen)) {
            tracking_ = true;
            finger_ = t.id;
            origin_ = t.position;
            mine = &t;
        }
    }
    if (!tracking_) return;
    // A finger missing from the list counts as lifted, so the stick cannot stay deflected.
    if (!mine || mine->ended) {
        centre(*input);
        return;
    }
    const Vec2 d = deflection(origin_, mine->position, radius * screen.y);
    input->setAxis(horizontalAxis, d.x);
    input->setAxis(verticalAxis, d.y);
}

void TouchStick::onEnabled() {
    if (Input* input = engine().find<Input>()) input->controlShown(this, true);
}

void TouchStick::onDisabled() {
    Input* input = engine().find<Input>();
    if (!input) return;
    input->controlShown(this, false);
    if (tracking_) centre(*input);
}

}  // namespace zf
