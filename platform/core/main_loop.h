#pragma once
#include <functional>
#include <string>

namespace zf {

// One turn of the program's main loop (events, a frame, its drawing); false ends the loop.
using LoopTurn = std::function<bool()>;
// The run so far as a JSON text, for a host that may ask at any moment instead of at the end.
using LoopStatus = std::function<std::string()>;

// Runs the program's main loop. On a desktop or a phone: calls `turn` until it returns false, then
// returns. In a browser the page owns the loop: `turn` runs once per display refresh from the
// browser's event loop and this call never returns, leaving the caller's stack as it is, so what
// the turn refers to lives on; once `turn` returns false the page stops calling it. `status` is
// what the page may read meanwhile.
void runMainLoop(const LoopTurn& turn, LoopStatus status = {});

}  // namespace zf
