#pragma once
#include "game/flow/level_complete_screen.h"

namespace game {

// Level 1's complete screen: writes "level1cleared"; its next-level control loads level 2.
class playerfire2 : public zf::ComponentOf<playerfire2, LevelCompleteScreen> {
public:
    static constexpr const char* kClassName = "playerfire2";
    static void describe(zf::ClassBuilder<playerfire2>& b) { b.inherit<LevelCompleteScreen>(); }

    const LevelCompleteRow& row() const override { return kLevelCompleteRows[0]; }
};

}  // namespace game
