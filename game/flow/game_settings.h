#pragma once
#include <string>

namespace game {

// The few settings that live neither in scenes nor in the store: what the share texts name.
struct GameSettings {
    static constexpr const char* kStorePageAddress = "market://details?id=com.zombiefps.game";
    static constexpr const char* kGameTitle = "Zombie FPS";
};

}  // namespace game
