#include "app/window_run.h"

#include <ostream>

namespace app {

bool runWindowed(GameRuntime&, TimelinePlayer*, const LoopLimits&, FrameStats&, std::ostream&) { return false; }

}  // namespace app
