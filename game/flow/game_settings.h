#pragma once
#include <filesystem>
#include <string>

namespace game {

// The few settings that live neither in scenes nor in the store, read from the game's settings
// file (content/game_settings.json): what the share texts and the rate button name.
struct GameSettings {
    static constexpr const char* kFileName = "game_settings.json";

    // The game's store page, shared from a level.
    std::string storePageAddress;
    // The store address the main menu rates and shares (a setting of its own).
    std::string menuStoreAddress;
    std::string gameTitle;

    // Reads the settings file; throws std::runtime_error naming the file, the key and what was
    // wrong (a missing or empty key, a value that is not a string, an unknown key).
    static GameSettings readFile(const std::filesystem::path& file);
};

}  // namespace game
