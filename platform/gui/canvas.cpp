/*
 * Decides whether a canvas counts as shown.
 */
#include "platform/gui/canvas.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace zf {

bool Canvas::shown() const {
    if (!isLive()) return false;
    if (!touchControls) return true;
    const Input* input = engine().find<Input>();
    // Without an Input service, touch controls stay hidden.
    return input && input->touchControlsWanted();
}

}  // namespace zf
