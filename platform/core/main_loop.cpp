#include "platform/core/main_loop.h"

namespace zf {

// The program owns its loop here; the status is for hosts that cannot wait for the end.
void runMainLoop(const LoopTurn& turn, LoopStatus) {
    while (turn()) {
    }
}

// The turn waited for the driver: its busy time holds the drawing.
double frameCostMs(double busyMs, double) { return busyMs; }

}  // namespace zf
