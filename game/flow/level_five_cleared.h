#pragma once
#include "game/flow/level_complete_screen.h"

namespace game {

// Level 5's complete screen: writes "level5cleared"; its control goes back to the main menu.
class LevelFiveCleared : public zf::ComponentOf<LevelFiveCleared, LevelCompleteScreen> {
public:
    static constexpr const char* kClassName = "LevelFiveCleared";
    static void describe(zf::ClassBuilder<LevelFiveCleared>& b) { b.inherit<LevelCompleteScreen>(); }

    const LevelCompleteRow& row() const override { return kLevelCompleteRows[4]; }
};

}  // namespace game
