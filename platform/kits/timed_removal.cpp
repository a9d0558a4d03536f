/*
 * Schedules its object's removal once, before the first frame, with a negative delay raised to
 * zero.
 */
#include "platform/kits/timed_removal.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace zf {

void TimedRemoval::describe(ClassBuilder<TimedRemoval>& b) { b.field("seconds", &TimedRemoval::seconds); }

void TimedRemoval::beforeFirstFrame() { scene().destroy(object(), std::max(0.0f, seconds)); }

}  // namespace zf
