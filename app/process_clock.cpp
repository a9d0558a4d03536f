#include "app/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace app {
namespace {

// Taken as early as this program's own code runs: the fallback start.
const std::chrono::steady_clock::time_point kInitialised = std::chrono::steady_clock::now();

// The process's start in nanoseconds of CLOCK_BOOTTIME (the clock the kernel's start time is on).
std::optional<long long> kernelStartNs() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The command name (field 2) may hold spaces and parentheses: count fields after its last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Fields 3 (state) to 21 come before starttime, field 22.
    for (int i = 3; i < 22; ++i)
        if (!(fields >> field)) return std::nullopt;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (perSecond <= 0) return std::nullopt;
    return static_cast<long long>(ticks / static_cast<unsigned long long>(perSecond)) * 1000000000LL +
           static_cast<long long>(ticks % static_cast<unsigned long long>(perSecond)) * (1000000000LL / perSecond);
}

}  // namespace

double msSinceProcessStart() {
    static const std::optional<long long> start = kernelStartNs();
    timespec now{};
    if (start && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        if (ns >= *start) return static_cast<double>(ns - *start) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kInitialised).count();
}

}  // namespace app
