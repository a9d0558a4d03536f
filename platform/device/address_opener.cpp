/*
 * Checks an address, then either records it or hands it to a launcher program. open() calls
 * acceptable() first, so a refused address reaches neither launcher_ nor opened_, which gains an
 * entry only on success.
 */
#include "platform/device/address_opener.h"

#include "platform/core/log.h"
#include "platform/device/program_launch.h"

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
        // Without the cast, bytes of 0x80 and up would be negative where char is signed and would
        // be refused as control characters.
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
    const LaunchResult launched = launchProgram(launcher_, address);
    // Kept even when the start counts as failed: a child that exits with 127 still has a process
    // id.
    if (launched.process != 0) lastProcess_ = launched.process;
    if (!launched.started) {
        log::error("cannot start " + launcher_ + " to open an address: " + launched.error);
        return false;
    }
    opened_.push_back(address);
    return true;
}

}  // namespace zf
