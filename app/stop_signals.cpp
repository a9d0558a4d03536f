/*
 * Turns the first SIGTERM or SIGINT into a flag that requested() reads, and gives a later one its
 * default action.
 */
#include "app/stop_signals.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void onStopSignal(int signal) {
    // A stop asked through request() counts as the first, so a single signal after it already ends
    // here.
    if (stopAsked) {
        // The second one: what the signal would have done without us.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopAsked = 1;
}

}  // namespace

StopSignals::StopSignals() {
    stopAsked = 0;
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

bool StopSignals::requested() { return stopAsked != 0; }

void StopSignals::request() { stopAsked = 1; }

}  // namespace app
