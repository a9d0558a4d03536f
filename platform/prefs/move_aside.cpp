#include "platform/prefs/move_aside.h"

#include <array>
#include <ctime>
#include <string>

namespace zf {
namespace {

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    return std::filesystem::symlink_status(candidate, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec) {
    static constexpr std::array<const char*, 3> companions = {"-journal", "-wal", "-shm"};
    const std::string base = file.string() + ".broken-" + timestamp();

    // rename() replaces an existing target, so look first; both a target and each companion name must be free.
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool free = !taken(name);
        for (const char* suffix : companions) free = free && !taken(name + suffix);
        if (free) {
            target = name;
            break;
        }
    }

    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : companions) {
        std::filesystem::path companion = file.string() + suffix;
        std::error_code ignored;
        // A database without its hot journal is silently wrong, and a fresh one beside a stale journal is
        // worse: SQLite would replay the old journal into the new file. So the journal always travels too.
        if (taken(companion)) std::filesystem::rename(companion, target.string() + suffix, ignored);
    }
    return target;
}

}  // namespace zf
