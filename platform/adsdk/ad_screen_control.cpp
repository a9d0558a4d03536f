/*
 * Registers the ad screen's two button operations by name and passes a close on to the simulator,
 * if the engine has one.
 */
#include "platform/adsdk/ad_screen_control.h"

#include "platform/adsdk/ad_simulator.h"
#include "platform/core/engine.h"

namespace zf::adsdk {

void AdScreenControl::describe(ClassBuilder<AdScreenControl>& b) {
    b.operation("Close", &AdScreenControl::Close).operation("Cover", &AdScreenControl::Cover);
}

void AdScreenControl::Close() {
    if (auto* sim = engine().find<AdSimulator>()) sim->closeFullScreen();
}

}  // namespace zf::adsdk
