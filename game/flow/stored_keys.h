#pragma once
#include <string>
#include <string_view>

namespace game {

// Every key the game keeps in the preferences store, in one place.
struct StoredKeys {
    // Integer: kills of the current level run; 0 at every level start.
    static constexpr std::string_view kKillCounter = "creeper";
    // Integer: the best score over all level runs.
    static constexpr std::string_view kBestScore = "bestScore";
    // String: exactly "False" starts a level muted; anything else is rewritten as "True".
    static constexpr std::string_view kSoundOn = "SoundOn";
    static constexpr std::string_view kSoundOnValue = "True";
    static constexpr std::string_view kSoundOffValue = "False";
    // String "true" once level N (1 to 5) has been cleared; never set back.
    static std::string levelCleared(int level) { return "level" + std::to_string(level) + "cleared"; }
    static constexpr std::string_view kClearedValue = "true";
    // Integer 1: a rocket hit on the player waiting to be applied.
    static constexpr std::string_view kRocketHit = "rocketkhit";
    // Integer 1 once the player has died; never cleared.
    static constexpr std::string_view kWeaponTimeout = "FPSWeapontimeout";
};

}  // namespace game
