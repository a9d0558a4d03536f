#include "platform/core/main_loop.h"

namespace zf {

// The program owns its loop here; the status is for hosts that cannot wait for the end.
void runMainLoop(const LoopTurn& turn, LoopStatus) {
    while (turn()) {
    }
}

}  // namespace zf
