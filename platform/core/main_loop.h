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

// What a frame cost, for holding a frame rate (the automatic render scale), from the turn's own
// busy milliseconds and the milliseconds since the turn before began. Where the turn waits for its
// drawing to be done (a desktop, a phone) that is the busy time. A browser draws the page after the
// turn has returned and does not let the turn wait for it, so there the period tells: what it took
// beyond one display refresh was drawing, when that is more than the busy time.
double frameCostMs(double busyMs, double periodMs);

}  // namespace zf
