#pragma once
#include <sys/types.h>

#include <string>

namespace zf::test {

// A virtual X display of its own (Xvfb), up for the life of this object. The server picks a free
// display number itself and writes it back on a pipe (-displayfd), so two tests that start one at
// the same moment never share a number or wait on each other's start-up signal.
class VirtualDisplay {
public:
    // Starts Xvfb with one screen of `screen` ("WxHxDEPTH"); waits at most `startSeconds` for it.
    VirtualDisplay(const std::string& screen, int startSeconds = 30);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool up() const { return !name_.empty(); }
    // ":N" once up.
    const std::string& name() const { return name_; }
    // Why it is not up.
    const std::string& error() const { return error_; }

    // Whether Xvfb is on PATH.
    static bool available();

private:
    pid_t pid_ = 0;
    std::string name_;
    std::string error_;
};

}  // namespace zf::test
