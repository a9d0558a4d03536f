/*
 * Turns the parsed build list into name and file pairs, and stops at the first thing wrong by
 * throwing through SceneFile::fail. An entry is appended only after its shape, keys, strings, file
 * path and name have passed, and none is skipped. A position in entries_ is therefore the position
 * in the JSON array, which is what lets it serve as the build index.
 */
#include "platform/scenes/build_table.h"

#include <nlohmann/json.hpp>

#include "platform/core/paths.h"
#include "platform/scenes/json_support.h"

namespace zf {

namespace {

std::string stringMember(const SceneFile& file, const nlohmann::json& entry, const std::string& path,
                         const char* key) {
    auto it = entry.find(key);
    const std::string at = jsonPathKey(path, key);
    // A missing key has no place of its own, so the entry's path is reported; a wrong value is
    // reported at the key.
    if (it == entry.end()) file.fail(path, std::string("missing \"") + key + "\"");
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        file.fail(at, "expected a non-empty string, got " + describeJson(*it));
    return it->get<std::string>();
}

}  // namespace

BuildTable BuildTable::fromFile(const SceneFile& file) {
    const nlohmann::json& root = file.root();
    if (!root.is_object()) file.fail("", "expected an object {\"scenes\": [...]}, got " + describeJson(root));
    // Checked before the lookup, so a misspelt "scene" is reported as an unknown key, not as a
    // missing "scenes".
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "scenes") file.fail(jsonPathKey("", it.key()), "unknown key (expected \"scenes\")");
    auto scenes = root.find("scenes");
    if (scenes == root.end()) file.fail("", "missing \"scenes\"");
    if (!scenes->is_array()) file.fail("/scenes", "expected an array of scenes, got " + describeJson(*scenes));

    BuildTable table;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& entry = (*scenes)[i];
        const std::string path = jsonPathIndex("/scenes", i);
        if (!entry.is_object())
            file.fail(path, "expected {\"name\": NAME, \"file\": FILE}, got " + describeJson(entry));
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "name" && it.key() != "file")
                file.fail(jsonPathKey(path, it.key()), "unknown key (expected \"name\" and \"file\")");
        Entry e{stringMember(file, entry, path, "name"), stringMember(file, entry, path, "file")};
        // The game reads nothing outside its own folders, whatever a content file says.
        if (!staysInside(e.file))
            file.fail(jsonPathKey(path, "file"), "expected a file inside the scenes folder, got \"" + e.file + "\"");
        // The search sees only the entries before this one: if 1 and 4 share a name, the error is
        // at /scenes/4/name and points back to /scenes/1.
        if (auto earlier = table.indexOf(e.name))
            file.fail(jsonPathKey(path, "name"),
                      "duplicate scene name \"" + e.name + "\" (also at /scenes/" + std::to_string(*earlier) + ")");
        table.entries_.push_back(std::move(e));
    }
    return table;
}

std::optional<int> BuildTable::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace zf
