#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zf {

// Opens an address in the system browser or store app. Addresses come from scene data and
// settings, so they are checked first: only http, https and market addresses, with no control
// characters, spaces or leading "-", are opened; anything else is refused with a log line. An
// accepted address reaches the launcher as its one argument, with no shell in between.
class AddressOpener {
public:
    // The desktop's launcher (found on PATH); an empty launcher opens nothing (headless runs
    // and tests), the address is only recorded.
    static constexpr const char* kDesktopLauncher = "xdg-open";

    explicit AddressOpener(std::string launcher = {}) : launcher_(std::move(launcher)) {}
    void setLauncher(std::string launcher) { launcher_ = std::move(launcher); }

    // Whether the address may be opened.
    static bool acceptable(std::string_view address);

    // Checks and opens; false when refused or when the launcher could not be started.
    bool open(const std::string& address);
    // Every address opened (or, without a launcher, accepted), in order.
    const std::vector<std::string>& opened() const { return opened_; }
    // The process id of the last launcher started, or 0.
    int lastProcess() const { return lastProcess_; }

private:
    std::string launcher_;
    std::vector<std::string> opened_;
    int lastProcess_ = 0;
};

}  // namespace zf
