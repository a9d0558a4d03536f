#pragma once
#include "game/flow/level_complete_screen.h"

namespace game {

// Level 2's complete screen: writes "level2cleared"; its next-level control loads level 3.
class playerfire3 : public zf::ComponentOf<playerfire3, LevelCompleteScreen> {
public:
    static constexpr const char* kClassName = "playerfire3";
    static void describe(zf::ClassBuilder<playerfire3>& b) { b.inherit<LevelCompleteScreen>(); }

    const LevelCompleteRow& row() const override { return kLevelCompleteRows[1]; }
};

}  // namespace game
