#pragma once
#include <csignal>

namespace app {

// While one lives, SIGTERM and SIGINT ask the run to end instead of killing the process, so the
// run ends as it normally does: the store is saved and the report, recording and dump are written.
// A second such signal kills the process as usual (a save that hangs can still be stopped).
// The handlers that were in place come back when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once a stop was asked for (by a signal or by request()).
    static bool requested();
    // Asks for a stop as a signal would.
    static void request();

private:
    struct sigaction previousTerm_{};
    struct sigaction previousInt_{};
};

}  // namespace app
