/*
 * Reads the settings file in two passes over one key table: the first rejects unknown keys, the
 * second copies each required value into its member. The struct is returned only after both
 * succeed, so a caller never gets a partly filled one.
 */
#include "game/flow/game_settings.h"

#include "platform/core/json_file.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

GameSettings GameSettings::readFile(const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    const nlohmann::json doc = zf::readJsonFile(file);
    if (!doc.is_object()) throw std::runtime_error(where + ": expected an object");
    GameSettings s;
    struct Key {
        const char* name;
        std::string GameSettings::*member;
    };
    // Each row ties a key to its member; both loops use the table, so a new setting needs a member
    // and a row.
    static constexpr Key kKeys[] = {{"storePageAddress", &GameSettings::storePageAddress},
                                    {"menuStoreAddress", &GameSettings::menuStoreAddress},
                                    {"gameTitle", &GameSettings::gameTitle}};
    // Done first so that a misspelt key is reported by its own name, not as a missing one.
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const Key& k : kKeys) known = known || key == k.name;
        if (!known) throw std::runtime_error(where + ": /" + key + ": unknown key");
    }
    for (const Key& k : kKeys) {
        auto it = doc.find(k.name);
        if (it == doc.end()) throw std::runtime_error(where + ": /" + k.name + ": missing");
        if (!it->is_string() || it->get<std::string>().empty())
            throw std::runtime_error(where + ": /" + k.name + ": expected a non-empty string");
        s.*k.member = it->get<std::string>();
    }
    return s;
}

}  // namespace game
