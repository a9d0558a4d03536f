#include "platform/device/address_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace zf {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Something printable for a log line: control characters shown as '?'.
std::string printable(std::string_view s) {
    std::string out(s.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

bool AddressOpener::acceptable(std::string_view address) {
    if (address.empty() || address.front() == '-') return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (startsWith(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

bool AddressOpener::open(const std::string& address) {
    if (!acceptable(address)) {
        log::warning("address refused (only http, https and market addresses open): \"" + printable(address) + "\"");
        return false;
    }
    if (launcher_.empty()) {
        log::info("open address: " + address);
        opened_.push_back(address);
        return true;
    }
    // No shell: the launcher gets the address as its only argument, whatever it contains.
    std::string program = launcher_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::error("cannot start " + launcher_ + " to open an address: " + std::strerror(rc));
        return false;
    }
    lastProcess_ = pid;
    // The launcher hands the address to the browser and exits; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    // POSIX lets posix_spawn report a failed exec as a started child that exits with 127 (qemu's
    // user mode does, and so may a phone's C library); glibc on x86-64 happens to return the error.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        log::error("cannot start " + launcher_ + " to open an address: not found or not runnable");
        return false;
    }
    opened_.push_back(address);
    return true;
}

}  // namespace zf
