/*
 * Builds a command line and an environment from stored settings, starts the program under the
 * `timeout` command and waits for it to end. The chained setters only record what they are given;
 * nothing starts before run(). Both run() and describe() take the arguments from commandLine(), so
 * a failure message shows the words that were started. run() leaves its reason for a failed start
 * in startError_, which describe() appends.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/virtual_display.h"

extern char** environ;

namespace zf::test {
namespace {

// The emulator's command words, split at spaces as CMake joined them.
std::vector<std::string> emulatorWords() {
    std::vector<std::string> words;
    // Reading with >> skips runs of spaces, so no empty word reaches the command line; a blank
    // setting gives no words at all.
    std::stringstream in(ZF_TARGET_EMULATOR);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

ChildProcess::ChildProcess(std::filesystem::path program, bool built) : program_(std::move(program)), built_(built) {}

ChildProcess ChildProcess::built(std::filesystem::path program) { return ChildProcess(std::move(program), true); }

std::optional<ChildProcess> ChildProcess::tool(const std::string& name) {
    const auto path = onPath(name);
    if (!path) return std::nullopt;
    return ChildProcess(*path, false);
}

ChildProcess& ChildProcess::arg(std::string argument) {
    arguments_.push_back(std::move(argument));
    return *this;
}

ChildProcess& ChildProcess::args(const std::vector<std::string>& arguments) {
    arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
    return *this;
}

ChildProcess& ChildProcess::env(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
    return *this;
}

ChildProcess& ChildProcess::inVirtualDisplay(std::string screen) {
    screen_ = std::move(screen);
    // A virtual display has no session bus. Left to find one, the window library's bus client starts
    // its own through the display, and now and then waits on it for good: point it at none at all.
    env("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    // Takes the place of the test's whole ASAN_OPTIONS, as run() replaces entries by name and does
    // not merge their values.
    return env("ASAN_OPTIONS", "detect_leaks=0");
}

ChildProcess& ChildProcess::output(std::filesystem::path file) {
    output_ = std::move(file);
    return *this;
}

ChildProcess& ChildProcess::timeout(int seconds) {
    timeoutSeconds_ = seconds;
    return *this;
}

std::vector<std::string> ChildProcess::commandLine() const {
    // A program that does not end on the polite signal (a handler that only asks the loop to stop,
    // and a loop that is stuck) is killed 10 s later.
    std::vector<std::string> line{"timeout", "-k", "10", std::to_string(timeoutSeconds_)};
    // `timeout` stays in front of the emulator's words, so only what follows them is emulated.
    // With the words `emu -L /sys` and a limit of 5, the line is `timeout -k 10 5 emu -L /sys prog
    // args`.
    if (built_)
        for (std::string& w : emulatorWords()) line.push_back(std::move(w));
    line.push_back(program_.string());
    line.insert(line.end(), arguments_.begin(), arguments_.end());
    return line;
}

int ChildProcess::run() {
    startError_.clear();
    // Declared outside the block so that the display outlasts the wait for the child.
    std::optional<VirtualDisplay> display;
    if (screen_) {
        display.emplace(*screen_);
        if (!display->up()) {
            startError_ = "no virtual display: " + display->error();
            return -1;
        }
    }
    // argv holds pointers into these strings, so they must stay alive and unchanged until the
    // spawn.
    std::vector<std::string> line = commandLine();
    std::vector<char*> argv;
    for (std::string& a : line) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        // The `=` is part of the match: setting PATH must not drop PATH_EXTRA.
        for (const auto& [name, value] : environment_) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : environment_) env.push_back(name + "=" + value);
    if (display) {
        // Done after the merge, so the display made here wins even over a DISPLAY given through
        // env().
        std::erase_if(env, [](const std::string& e) { return e.rfind("DISPLAY=", 0) == 0; });
        env.push_back("DISPLAY=" + display->name());
    }
    // Pointers are taken only once env is complete, since a later push_back could move the
    // strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (output_) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the open: standard error then shares the file and its write position. The
        // other way round it would keep the test's own output.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    // The error comes back as the return value, not in errno, and concerns starting `timeout`, the
    // first word of the line.
    const int rc = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        startError_ = std::string("cannot start: ") + std::strerror(rc);
        return -1;
    }
    int status = 0;
    // A signal handled by the test can interrupt the wait while the child still runs, so EINTR
    // means wait again.
    while (waitpid(pid, &status, 0) == -1)
        if (errno != EINTR) {
            startError_ = std::string("cannot wait: ") + std::strerror(errno);
            return -1;
        }
    // For example, a child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::describe() const {
    std::string out;
    for (const auto& [name, value] : environment_) out += name + "=" + value + " ";
    for (const std::string& a : commandLine()) out += (a.find(' ') == std::string::npos ? a : "'" + a + "'") + " ";
    if (output_) out += "> " + output_->string() + " 2>&1";
    if (screen_) out += " (in a virtual display " + *screen_ + ")";
    if (!startError_.empty()) out += " (" + startError_ + ")";
    return out;
}

std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    // The first match in PATH order wins. Empty entries are skipped, and an unset PATH gives no
    // directories and so nullopt.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program))
            return std::filesystem::path(dir) / program;
    return std::nullopt;
}

std::filesystem::path thisProgram() {
    std::error_code ec;
    // With an error code passed, a failed read gives an empty path instead of throwing;
    // gameBinary() tests for that.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

std::optional<std::filesystem::path> gameBinary() {
    const std::filesystem::path self = thisProgram();
    if (self.empty()) return std::nullopt;
    // The first parent_path() drops the file name, the second its folder: /b/tests/unit leads to
    // /b/app/zombiefps.
    const std::filesystem::path game = self.parent_path().parent_path() / "app" / "zombiefps";
    if (!std::filesystem::exists(game)) return std::nullopt;
    return game;
}

}  // namespace zf::test
