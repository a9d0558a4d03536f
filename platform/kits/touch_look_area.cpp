#include "platform/kits/touch_look_area.h"

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"

namespace zf {

void TouchLookArea::describe(ClassBuilder<TouchLookArea>& b) {
    b.field("rect", &TouchLookArea::rect)
        .field("sensitivity", &TouchLookArea::sensitivity)
        .field("horizontalAxis", &TouchLookArea::horizontalAxis)
        .field("verticalAxis", &TouchLookArea::verticalAxis);
}

void TouchLookArea::everyFrame() {
    Input* input = engine().find<Input>();
    if (!input) return;
    // No finger down, none followed and the axes at rest already: nothing to write.
    if (input->touches().empty() && !tracking_ && !moved_) return;
    const Gui* gui = engine().find<Gui>();
    if (!gui) return;
    Vec2 delta(0.0f);
    bool still = false;
    // Put away with its controls, it lets go (and writes the look axes back to rest once).
    static const std::vector<TouchPoint> kNoTouches;
    // Without a finger on the screen it lets go either way: no need to climb to its canvas.
    const bool shown = input->touches().empty() || !onHiddenCanvas(object());
    if (!shown) tracking_ = false;
    for (const TouchPoint& t : shown ? input->touches() : kNoTouches) {
        if (!tracking_ && t.began && !t.ended && ScreenRect{rect}.contains(t.position, gui->screenSize())) {
            tracking_ = true;
            finger_ = t.id;
        }
        if (tracking_ && t.id == finger_) {
            delta = t.position - t.previous;
            still = !t.ended;
        }
    }
    if (tracking_ && !still) tracking_ = false;
    // Written only while dragging and once after, so other sources' deltas are left alone.
    if (!tracking_ && !moved_) return;
    moved_ = tracking_;
    input->setAxis(horizontalAxis, delta.x * sensitivity);
    input->setAxis(verticalAxis, -delta.y * sensitivity);
}

void TouchLookArea::onEnabled() {
    if (Input* input = engine().find<Input>()) input->controlShown(this, true);
}

void TouchLookArea::onDisabled() {
    Input* input = engine().find<Input>();
    if (!input) return;
    input->controlShown(this, false);
    // A drag cut short by hiding the controls leaves no motion behind.
    if (tracking_ || moved_) {
        input->setAxis(horizontalAxis, 0.0f);
        input->setAxis(verticalAxis, 0.0f);
    }
    tracking_ = moved_ = false;
}

}  // namespace zf
