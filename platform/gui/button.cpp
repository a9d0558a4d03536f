/*
 * Looks up a button's target and operation, once before the first frame to log a broken binding
 * and again at each press.
 */
#include "platform/gui/button.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {

void Button::beforeFirstFrame() {
    Component* t = target.get();
    if (!t) {
        log::error("button " + object().name() + " is bound to no component");
    } else if (!t->classInfo().operation(operation)) {
        log::error("button " + object().name() + ": " + t->classInfo().name + " has no operation \"" + operation + "\"");
    }
}

bool Button::press() {
    Component* t = target.get();
    // The target is fetched anew for each press, so one that no longer resolves gives false
    // instead of a call through null.
    if (!t) return false;
    const OperationInfo* op = t->classInfo().operation(operation);
    if (!op) return false;
    op->call(*t, argument);
    return true;
}

}  // namespace zf
