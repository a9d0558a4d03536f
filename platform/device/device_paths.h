#pragma once
#include <filesystem>
#include <optional>

#include "platform/core/paths.h"

namespace zf {

// The game's folders on this device: on Android the app's internal storage (from SDL), which no
// other app can read and which goes with the app when it is uninstalled; elsewhere the XDG folders
// of Paths::fromEnvironment. --data-dir wins on both. Throws std::runtime_error as phonePaths does.
Paths devicePaths(const std::optional<std::filesystem::path>& dataDirOverride = std::nullopt);

// The phone's rule, from what its system gave as the internal storage folder (null or empty: none).
// Throws std::runtime_error when there is none and no override: a store in the current folder would
// be outside the app's own folders, and one in memory would lose progress without a word.
Paths phonePaths(const char* internalStorage, const std::optional<std::filesystem::path>& dataDirOverride,
                 const char* why = "");

}  // namespace zf
