/*
 * Tracks when a component goes live or stops being live, and forwards its delayed calls and
 * routines to the scene's scheduler. Scene, engine and clock are all reached through the owning
 * object, so these calls need an attached component.
 */
#include "platform/core/component.h"

#include <stdexcept>
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace zf {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
Clock& Component::clock() const { return engine().clock(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag is stored; refreshLive needs the object.
    if (object_ && created_) refreshLive();
}

void Component::refreshLive() {
    bool live = enabled_ && created_ && !destroyed_ && object_->activeInScene();
    // Returning when nothing changed keeps onEnabled and onDisabled strictly alternating.
    if (live == live_) return;
    // Set before the hooks run, so onEnabled can already start a routine.
    live_ = live;
    ticking_ = live_ && started_;
    if (live) {
        onEnabled();
        if (!started_) object_->scene().queueStart(*this);
    } else {
        onDisabled();
    }
}

namespace {

const OperationInfo& operationOf(const Component& c, std::string_view name) {
    const OperationInfo* op = c.classInfo().operation(name);
    if (!op) throw std::logic_error(c.classInfo().name + " has no operation " + std::string(name));
    return *op;
}

}  // namespace

void Component::callLater(std::string_view operation, double delay) {
    scene().scheduler().callLater(*this, operationOf(*this, operation), delay);
}

void Component::callRepeating(std::string_view operation, double delay, double interval) {
    // An interval of 0 or less becomes a microsecond, so the scheduler is handed a positive one.
    scene().scheduler().callLater(*this, operationOf(*this, operation), delay, interval > 0.0 ? interval : 1e-6);
}

void Component::cancelCalls(std::string_view operation) { scene().scheduler().cancel(*this, operation); }

void Component::startRoutine(Routine routine) {
    if (!live_) return;  // an inactive component cannot run routines
    scene().scheduler().startRoutine(*this, std::move(routine));
}

}  // namespace zf
