/*
 * Starts an Xvfb server as a child process and learns its display number through a pipe. The
 * constructor blocks until the full number, an end of file or the deadline arrives, and leaves
 * either name_ or error_ set. The destructor ends and reaps the child, also when start-up failed
 * after the spawn.
 */
#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "tests/support/child_process.h"

extern char** environ;

namespace zf::test {
namespace {

// The descriptor the server writes its display number to (free in a freshly started process).
constexpr int kDisplayFd = 9;

}  // namespace

bool VirtualDisplay::available() { return onPath("Xvfb").has_value(); }

VirtualDisplay::VirtualDisplay(const std::string& screen, int startSeconds) {
    const auto xvfb = onPath("Xvfb");
    if (!xvfb) {
        error_ = "Xvfb is not on PATH";
        return;
    }
    int fds[2];
    // Both ends close on exec, so the server keeps only the copy made at kDisplayFd, which dup2
    // leaves open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    std::vector<std::string> words{xvfb->string(), "-displayfd", std::to_string(kDisplayFd), "-screen", "0", screen,
                                   "-nolisten",    "tcp",        "-noreset"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // With the parent's write end closed, the server's death shows up as end of file in the read
    // below.
    close(fds[1]);
    if (rc != 0) {
        // Zero tells the destructor there is no child to signal.
        pid_ = 0;
        close(fds[0]);
        error_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return;
    }
    // The server writes "N\n" once it accepts connections, and closes the pipe if it dies first.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(startSeconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            error_ = "Xvfb did not say its display within " + std::to_string(startSeconds) + " s";
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        // A timeout or a failed poll returns to the top, where the deadline check decides whether
        // to go on.
        if (ready <= 0) continue;
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "Xvfb ended before it said its display";
            break;
        }
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // Reading "99" and a newline gives ":99"; digits left over from a timeout are ignored because
    // error_ is set.
    if (error_.empty() && !number.empty())
        name_ = ":" + number;
    else if (error_.empty())
        error_ = "Xvfb said no display number";
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A server that does not end within 5 s of being asked is ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        // Done once the child is reaped, or when waitpid fails for good, for example because there
        // is no such child.
        if (done == pid_ || (done == -1 && errno != EINTR)) return;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            // This wait blocks, so the killed server does not stay behind as a zombie.
            waitpid(pid_, &status, 0);
            return;
        }
        usleep(10000);
    }
}

}  // namespace zf::test
