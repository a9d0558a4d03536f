#include "platform/kits/touch_button.h"

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"

namespace zf {

void TouchButton::describe(ClassBuilder<TouchButton>& b) {
    b.field("button", &TouchButton::button).field("rect", &TouchButton::rect);
}

void TouchButton::everyFrame() {
    Input* input = engine().find<Input>();
    if (!input || button.empty()) return;
    // No finger on the screen (every frame on a desktop) and nothing held: nothing to do.
    if (input->touches().empty() && !holding_) return;
    const Gui* gui = engine().find<Gui>();
    if (!gui) return;
    const ScreenRect area{rect};
    bool down = false;
    // A button put away with its controls presses nothing.
    if (!input->touches().empty() && !onHiddenCanvas(object()))
        for (const TouchPoint& t : input->touches())
            if ((!t.ended || t.began) && area.contains(t.position, gui->screenSize())) down = true;
    if (down != holding_) input->setHeld(button, down);
    holding_ = down;
}

void TouchButton::onEnabled() {
    if (Input* input = engine().find<Input>()) input->controlShown(this, true);
}

void TouchButton::onDisabled() {
    Input* input = engine().find<Input>();
    if (!input) return;
    input->controlShown(this, false);
    if (!holding_) return;
    holding_ = false;
    input->setHeld(button, false);
}

}  // namespace zf
