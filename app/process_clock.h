#pragma once

namespace app {

// Milliseconds since the kernel started this process (its exec), so the dynamic linker's and
// static initialisers' time is counted too. The kernel keeps the start in clock ticks (10 ms on
// Linux), rounded down, so the figure errs high by less than one tick. Where /proc cannot be
// read it counts from this program's static initialisation instead.
double msSinceProcessStart();

}  // namespace app
