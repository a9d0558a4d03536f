#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What the player sets on this machine (not progress: that is the preferences store).
struct Settings {
    float lookSensitivity = 1.0f;  // times the pointer's look speed, 0.1 to 5
    bool invertLook = false;       // up and down swapped
    float fieldOfView = 65.0f;     // the view's vertical angle at rest, 40 to 110 degrees
    float masterVolume = 1.0f;     // 0 to 1
    float renderScale = 1.0f;      // the world's resolution, 0.5 to 1, when not automatic
    bool autoRenderScale = true;   // lower the resolution as needed to hold 60 frames a second
    bool fullscreen = false;
    bool vsync = true;
    // Rebound keys: a control name ("Jump", "Fire1", the axis sides "Horizontal+" ...) to a key
    // name ("Space", "F", ...); controls not named keep their usual keys.
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> gamepad;

    bool operator==(const Settings&) const = default;
};

nlohmann::json settingsToJson(const Settings& s);
// The settings a JSON object holds; absent fields keep their defaults. Throws
// std::invalid_argument naming the field when one has the wrong type or is out of range.
Settings settingsFromJson(const nlohmann::json& j);

// The outcome of reading the settings file.
struct LoadedSettings {
    Settings settings;
    // Set when the file was broken: what was wrong, and where the broken file was kept.
    std::optional<std::string> problem;
    // Set when a readable file held keys that no setting reads (a misspelt name): they are named.
    std::optional<std::string> notice;
};

// Reads settings.json in `configDir`. No file gives the defaults. A broken file (not JSON, a
// wrong field) is moved aside to settings.json.broken (an older one is replaced), the defaults
// are written in its place, and `problem` says what was wrong and where the old file went. A file
// that cannot be read (a pipe in its place, no permission) gives the defaults and is left alone.
LoadedSettings loadSettings(const std::filesystem::path& configDir);
// Writes settings.json in `configDir` (creating the folder) through a synced temporary file, so
// a crash or a full disk leaves the old file; false with `error` set when it cannot.
bool saveSettings(const std::filesystem::path& configDir, const Settings& s, std::string& error);

}  // namespace app
