#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zf::test {

// A program that a test starts and waits for. Every test that starts a program does it through
// this class, so that a cross build (ZF_TARGET_EMULATOR) starts this build's own programs (the
// game, a test binary) through the target's emulator, as CTest starts the tests, while the
// machine's tools (a shader compiler) run as they are. No shell sees the arguments.
class ChildProcess {
public:
    // A program of this build.
    static ChildProcess built(std::filesystem::path program);
    // A tool of this machine, or nullopt when none of that name is on PATH.
    static std::optional<ChildProcess> tool(const std::string& name);

    ChildProcess& arg(std::string argument);
    ChildProcess& args(const std::vector<std::string>& arguments);
    // Added to (or replacing one of) the test's own environment.
    ChildProcess& env(std::string name, std::string value);
    // Runs it in a virtual display of its own (VirtualDisplay; Xvfb must be on PATH) of `screen`
    // ("WxHxDEPTH"). The GL driver and D-Bus keep allocations for the life of the process, which
    // are not the program's to answer for under a leak checker: leak checks are off there.
    ChildProcess& inVirtualDisplay(std::string screen = "1280x720x24");
    // Standard output and error into this file (otherwise the test's own).
    ChildProcess& output(std::filesystem::path file);
    // Asked to end after this long (default 120 s), killed 10 s later.
    ChildProcess& timeout(int seconds);

    // Starts it and waits: its exit status, 128 + N when signal N ended it, or -1 when it could
    // not be started (and then describe() says why).
    int run();
    // The whole command line as started, and why it could not start, for failure messages.
    std::string describe() const;

private:
    ChildProcess(std::filesystem::path program, bool built);
    std::vector<std::string> commandLine() const;

    std::filesystem::path program_;
    bool built_;
    std::vector<std::string> arguments_;
    std::vector<std::pair<std::string, std::string>> environment_;
    std::optional<std::string> screen_;
    std::optional<std::filesystem::path> output_;
    int timeoutSeconds_ = 120;
    std::string startError_;
};

// The program's path when it is on PATH.
std::optional<std::filesystem::path> onPath(const std::string& program);
// The test binary that is running (the guest's own under an emulator).
std::filesystem::path thisProgram();
// The game built beside this test (build/<dir>/tests/.. -> build/<dir>/app/zombiefps).
std::optional<std::filesystem::path> gameBinary();

}  // namespace zf::test
