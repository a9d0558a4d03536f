#pragma once
#include <sys/resource.h>

#include <csignal>

namespace zf::test {

// A full disk as far as this process can tell, without root or a small file system: while one
// lives, no file can grow past `bytes` (writes past it fail with EFBIG instead of raising SIGXFSZ).
// Everything the process writes meanwhile is affected, so keep its scope to the write under test.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    struct sigaction previousSignal_{};
};

}  // namespace zf::test
