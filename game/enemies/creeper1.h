#pragma once
#include "platform/core/class_info.h"

namespace game {

// The body of a simple destructible creature: "Damage" lowers its health; at zero it leaves a
// copy of spawnobject in its place, pushes the physics bodies within 5 units away, counts one
// kill and removes itself (in that frame).
class creeper1 : public zf::ComponentOf<creeper1> {
public:
    static constexpr const char* kClassName = "creeper1";
    static void describe(zf::ClassBuilder<creeper1>& b);

    float hitpoints = 100.0f;
    // The replacement left at death.
    zf::Ref<zf::SceneObject> spawnobject;
    float oldhitpoints = 0.0f;
    // True once the kill has been counted.
    bool dead = false;
    // Whom Attack hurts; nothing in the levels sets it.
    zf::Ref<zf::SceneObject> player;

    // The health seen; a counted kill stays counted.
    void onEnabled() override;
    // Death at or below zero health: replacement, push, count, removal.
    void everyFrame() override;

    // "Damage": health goes down by the amount, nothing else.
    void Damage(float amount);
    // Sends "Damage" 50 up the parent chain of `player` when it is set.
    void Attack();
};

}  // namespace game
