#pragma once
#include "game/flow/level_complete_screen.h"

namespace game {

// Level 4's complete screen: writes "level4cleared"; its next-level control loads level 5 (interstitial before hiding the banner).
class PlayerFire5 : public zf::ComponentOf<PlayerFire5, LevelCompleteScreen> {
public:
    static constexpr const char* kClassName = "PlayerFire5";
    static void describe(zf::ClassBuilder<PlayerFire5>& b) { b.inherit<LevelCompleteScreen>(); }

    const LevelCompleteRow& row() const override { return kLevelCompleteRows[3]; }
};

}  // namespace game
