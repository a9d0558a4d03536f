/*
 * Caps the size of files the process writes by changing its resource limit, and puts the saved
 * limit and signal action back on destruction.
 */
#include "tests/support/full_disk.h"

namespace zf::test {

FullDisk::FullDisk(rlim_t bytes) {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousSignal_);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit moves, as an unprivileged process could not raise a lowered hard limit
    // again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousSignal_, nullptr);
}

}  // namespace zf::test
