/*
 * Converts the player's settings to and from JSON and keeps them in a file in the config folder.
 * Loading parses the text, checks each value's type and each number's range, then looks for keys
 * that no setting uses. A missing key takes its default, but one bad value rejects the whole file,
 * which is moved aside and replaced by defaults. Load problems come back as text in the result,
 * while saving reports through a bool and an error string.
 */
#include "app/settings.h"

#include "platform/core/file_reader.h"
#include "platform/core/file_writer.h"
#include "platform/core/json_error.h"
#include "platform/core/json_reader.h"
#include "platform/core/saved_files.h"
#include "platform/core/utf8.h"

#include <stdexcept>
#include <system_error>

namespace app {
namespace {

constexpr const char* kFileName = "settings.json";

// A missing key gives the fallback; a wrong type or a value outside lo to hi throws, and
// loadSettings turns that into its problem text. Both ends of the range are allowed.
float number(const nlohmann::json& j, const char* name, float lo, float hi, float fallback) {
    if (!j.contains(name)) return fallback;
    const nlohmann::json& v = j.at(name);
    if (!v.is_number()) throw std::invalid_argument(std::string("\"") + name + "\" must be a number");
    const float f = v.get<float>();
    // The test is negated so that a NaN, for which both comparisons are false, is refused too.
    if (!(f >= lo && f <= hi))
        throw std::invalid_argument(std::string("\"") + name + "\" is " + v.dump() + "; it must be from " +
                                    std::to_string(lo) + " to " + std::to_string(hi));
    return f;
}

bool flag(const nlohmann::json& j, const char* name, bool fallback) {
    if (!j.contains(name)) return fallback;
    if (!j.at(name).is_boolean()) throw std::invalid_argument(std::string("\"") + name + "\" must be true or false");
    return j.at(name).get<bool>();
}

// Checks only that the values are strings; whether a control or key of that name exists is not
// checked here.
std::map<std::string, std::string> names(const nlohmann::json& j, const char* name) {
    std::map<std::string, std::string> out;
    if (!j.contains(name)) return out;
    const nlohmann::json& v = j.at(name);
    if (!v.is_object()) throw std::invalid_argument(std::string("\"") + name + "\" must be an object of names");
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string())
            throw std::invalid_argument(std::string("\"") + name + "\"/\"" + it.key() + "\" must be a name");
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

// The keys of the file that no setting reads ("fieldOfVeiw"), said rather than dropped in silence.
std::string unknownKeys(const nlohmann::json& j) {
    // The writer's own output serves as the list of known keys, so there is no second list to keep
    // in step. Only the top level is compared, not the entries inside "keys" or "gamepad".
    const nlohmann::json known = settingsToJson(Settings{});
    std::string list;
    std::size_t count = 0;
    for (const auto& [key, value] : j.items()) {
        if (known.contains(key)) continue;
        // A file full of junk keys must not become a message as long as the file.
        if (++count <= 5) list += (list.empty() ? "\"" : ", \"") + zf::printableText(key) + "\"";
    }
    if (count == 0) return {};
    // With seven unknown keys, five are named and the text ends in "and 2 more ignored".
    if (count > 5) list += " and " + std::to_string(count - 5) + " more";
    return (count == 1 ? "unknown key " : "unknown keys ") + list + " ignored";
}

}  // namespace

// A setting read by settingsFromJson must be named here too, or it would not be saved and its key
// would be reported as unknown.
nlohmann::json settingsToJson(const Settings& s) {
    return {{"lookSensitivity", s.lookSensitivity}, {"invertLook", s.invertLook},   {"fieldOfView", s.fieldOfView},
            {"masterVolume", s.masterVolume},       {"renderScale", s.renderScale}, {"autoRenderScale", s.autoRenderScale},
            {"fullscreen", s.fullscreen},           {"vsync", s.vsync},             {"keys", s.keys},
            {"gamepad", s.gamepad}};
}

Settings settingsFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("the settings must be a JSON object");
    Settings d;
    Settings s;
    s.lookSensitivity = number(j, "lookSensitivity", 0.1f, 5.0f, d.lookSensitivity);
    s.invertLook = flag(j, "invertLook", d.invertLook);
    s.fieldOfView = number(j, "fieldOfView", 40.0f, 110.0f, d.fieldOfView);
    s.masterVolume = number(j, "masterVolume", 0.0f, 1.0f, d.masterVolume);
    s.renderScale = number(j, "renderScale", 0.5f, 1.0f, d.renderScale);
    s.autoRenderScale = flag(j, "autoRenderScale", d.autoRenderScale);
    s.fullscreen = flag(j, "fullscreen", d.fullscreen);
    s.vsync = flag(j, "vsync", d.vsync);
    s.keys = names(j, "keys");
    s.gamepad = names(j, "gamepad");
    return s;
}

LoadedSettings loadSettings(const std::filesystem::path& configDir) {
    LoadedSettings out;
    const std::filesystem::path file = configDir / kFileName;
    std::error_code ec;
    // No file is the normal first run and gives no problem text. With ec passed, a failed check
    // does not throw and also ends here.
    if (!std::filesystem::exists(file, ec)) return out;
    std::string problem;
    try {
        const nlohmann::json j = zf::parseJsonText(zf::readFileLimited(file, zf::kMaxContentFileBytes), kFileName);
        out.settings = settingsFromJson(j);
        // Unknown keys give a notice, not a problem: the file stays in place and its values are in
        // force.
        if (const std::string unknown = unknownKeys(j); !unknown.empty())
            out.notice = "settings file " + file.string() + ": " + unknown + "; the other settings are used";
        return out;
    } catch (const zf::FileReadError& e) {
        // Not broken, only unreadable (a pipe in its place, no permission): left where it is.
        out.problem = "settings file " + file.string() + ": it cannot be read (" + e.problem() + "); using the defaults";
        return out;
    } catch (const zf::JsonError& e) {
        problem = "at " + (e.place().empty() ? std::string("/") : e.place()) + ": " + e.problem();
    } catch (const std::invalid_argument& e) {
        problem = e.what();
    }
    // Keep the player's file for them to mend; play on with the defaults.
    const std::filesystem::path aside = configDir / (std::string(kFileName) + ".broken");
    // The rename replaces an earlier file of that name, so only the latest broken one is kept.
    std::filesystem::rename(file, aside, ec);
    std::string kept = ec ? "it could not be moved aside (" + ec.message() + ")" : "it was kept as " + aside.string();
    std::string error;
    // Defaults are written only once the old file is out of the way; after a failed rename, saving
    // would overwrite what the player wrote.
    if (!ec && !saveSettings(configDir, Settings{}, error)) kept += "; " + error;
    out.settings = Settings{};
    out.problem = "settings file " + file.string() + ": " + problem + "; using the defaults, " + kept;
    return out;
}

bool saveSettings(const std::filesystem::path& configDir, const Settings& s, std::string& error) {
    std::error_code ec;
    // The result in ec is not looked at: if the folder cannot be made, the write below fails and
    // supplies the error.
    std::filesystem::create_directories(configDir, ec);
    if (!zf::writeFileAtomically(configDir / kFileName, settingsToJson(s).dump(2) + "\n", error)) return false;
    zf::keepSavedFiles();
    return true;
}

}  // namespace app
