#pragma once
#include <iosfwd>

#include "app/options.h"

namespace app {

// The whole program after the command line was read: sets up the runtime, stores --set-pref
// values, loads the first scene, runs it (headless or in a window) and writes the report and the
// store dump; the store is saved at the end of every run, also one ended by SIGTERM or SIGINT.
// Returns the exit code: 0 for a normal end, 2 for bad arguments or data or an output that could
// not be written, kExitNotSaved when the run's progress could not be saved at its end.
inline constexpr int kExitNotSaved = 1;
int runGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
