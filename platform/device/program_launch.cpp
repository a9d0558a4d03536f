#include "platform/device/program_launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace zf {

LaunchResult launchProgram(const std::string& program, const std::string& argument) {
    std::string name = program;
    std::string arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) return {false, 0, std::strerror(rc)};
    // Reaped here so that it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    // POSIX lets posix_spawn report a failed exec as a started child that exits with 127 (qemu's
    // user mode does, and so may a phone's C library); glibc on x86-64 happens to return the error.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return {false, pid, "not found or not runnable"};
    return {true, pid, {}};
}

}  // namespace zf
