#pragma once
#include "platform/core/class_info.h"

namespace game {

// The chase-and-attack brain of a zombie. For now only the state it shares with the level
// controller: the under-attack flag.
class MarineTroopHitDownToRun : public zf::ComponentOf<MarineTroopHitDownToRun> {
public:
    static constexpr const char* kClassName = "MarineTroopHitDownToRun";
    static void describe(zf::ClassBuilder<MarineTroopHitDownToRun>& b);

    // Set in every frame in which an enemy drains the player's health; the level controller
    // clears it one second after it last saw it set.
    static inline bool isAttacked = false;
    // Set for 2 s after any enemy first reaches the player: no enemy chases meanwhile.
    static inline bool isEnemyHitDown = false;

    // Back to the values the program starts with.
    static void resetSharedState() {
        isAttacked = false;
        isEnemyHitDown = false;
    }
};

}  // namespace game
