#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// A box of ammunition: when a collider tagged `takerTag` enters the trigger on this object, the
// taker's weapon selector gains `amount` rounds for weapon `weapon` (-1: the one in hand) and
// `grenades` hand grenades, and the box is gone.
class AmmoPickup : public ComponentOf<AmmoPickup> {
public:
    static constexpr const char* kClassName = "AmmoPickup";
    static void describe(ClassBuilder<AmmoPickup>& b);

    int weapon = -1;
    int amount = 30;
    int grenades = 0;
    std::string takerTag = "Player";

    // A thing the player is prompted to use: it is one of the scene's prompt targets while it exists.
    void onCreated() override;
    void onDestroyed() override;
    void onEnterTrigger(Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace zf
