#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zf {

// Where the game's files live. Progress (the preferences store), logs and screenshots share the data
// folder, $XDG_DATA_HOME/zombiefps; settings go to $XDG_CONFIG_HOME/zombiefps. A variable that is unset,
// empty or relative is ignored (as the XDG rules say), falling back to $HOME/.local/share and $HOME/.config;
// without a usable HOME both fall back to .zombiefps in the current folder. --data-dir puts both in DIR.
// On a phone both are the app's internal storage (inAppStorage). Nothing here creates a folder:
// whoever writes a file creates its folder.
// True when `relative`, joined to any folder, names something inside that folder: not absolute,
// and no ".." that climbs above it. A file name that comes from data must pass before it is opened.
bool staysInside(const std::filesystem::path& relative);

class Paths {
public:
    // Looks up one environment variable; nullopt when it is unset.
    using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

    // Resolves from the given environment and current folder; dataDirOverride (--data-dir) wins when
    // not empty, taken relative to currentDir if relative. Pure: reads no real environment or disk.
    static Paths resolve(const EnvLookup& env, const std::filesystem::path& currentDir,
                         const std::optional<std::filesystem::path>& dataDirOverride = std::nullopt);
    // The same from this process's real environment and current folder.
    static Paths fromEnvironment(const std::optional<std::filesystem::path>& dataDirOverride = std::nullopt);
    // Everything in the app's own storage folder (absolute, given by the phone's system).
    static Paths inAppStorage(const std::filesystem::path& storageDir);

    // The folder of progress, logs and screenshots.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The folder of settings.
    const std::filesystem::path& configDir() const { return configDir_; }
    // The preferences store file, progress.db in the data folder.
    std::filesystem::path progressFile() const { return dataDir_ / "progress.db"; }
    // The folder log files are written to (beside progress).
    const std::filesystem::path& logDir() const { return dataDir_; }
    // The folder screenshots are written to (beside progress).
    const std::filesystem::path& screenshotDir() const { return dataDir_; }

private:
    Paths(std::filesystem::path dataDir, std::filesystem::path configDir);

    std::filesystem::path dataDir_;
    std::filesystem::path configDir_;
};

}  // namespace zf
