#include "platform/core/paths.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace zf {
namespace {

constexpr const char* kAppFolder = "zombiefps";

// The variable's value when it names an absolute folder; a relative one would move with the current folder.
std::optional<std::filesystem::path> absoluteVar(const Paths::EnvLookup& env, std::string_view name) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path.lexically_normal();
}

std::filesystem::path xdgFolder(const Paths::EnvLookup& env, const std::filesystem::path& currentDir,
                                std::string_view variable, const char* homeRelative) {
    if (auto base = absoluteVar(env, variable)) return *base / kAppFolder;
    if (auto home = absoluteVar(env, "HOME")) return *home / homeRelative / kAppFolder;
    return currentDir / ".zombiefps";
}

// "DIR/" normalises to "DIR/" (an empty last element); drop it so file names join cleanly.
std::filesystem::path folderName(std::filesystem::path dir) {
    dir = dir.lexically_normal();
    if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path()) dir = dir.parent_path();
    return dir;
}

}  // namespace

bool staysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) return false;
    // Lexically: "a/../b" is fine, "a/../../b" leaves; normalising leaves a climb only at the start.
    const std::filesystem::path normal = relative.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

Paths::Paths(std::filesystem::path dataDir, std::filesystem::path configDir)
    : dataDir_(std::move(dataDir)), configDir_(std::move(configDir)) {}

Paths Paths::resolve(const EnvLookup& env, const std::filesystem::path& currentDir,
                     const std::optional<std::filesystem::path>& dataDirOverride) {
    if (dataDirOverride && !dataDirOverride->empty()) {
        const std::filesystem::path dir = folderName(currentDir / *dataDirOverride);
        return Paths(dir, dir);
    }
    return Paths(xdgFolder(env, currentDir, "XDG_DATA_HOME", ".local/share"),
                 xdgFolder(env, currentDir, "XDG_CONFIG_HOME", ".config"));
}

Paths Paths::inAppStorage(const std::filesystem::path& storageDir) {
    const std::filesystem::path dir = folderName(storageDir);
    return Paths(dir, dir);
}

Paths Paths::fromEnvironment(const std::optional<std::filesystem::path>& dataDirOverride) {
    auto env = [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    std::error_code ec;
    // The current folder can be gone (deleted under a running shell); "." is the best that is left.
    std::filesystem::path currentDir = std::filesystem::current_path(ec);
    if (ec) currentDir = ".";
    return resolve(env, currentDir, dataDirOverride);
}

}  // namespace zf
