#pragma once
#include "game/flow/level_complete_screen.h"

namespace game {

// Level 3's complete screen: writes "level3cleared"; its next-level control loads level 4.
class PlayerFire4 : public zf::ComponentOf<PlayerFire4, LevelCompleteScreen> {
public:
    static constexpr const char* kClassName = "PlayerFire4";
    static void describe(zf::ClassBuilder<PlayerFire4>& b) { b.inherit<LevelCompleteScreen>(); }

    const LevelCompleteRow& row() const override { return kLevelCompleteRows[2]; }
};

}  // namespace game
