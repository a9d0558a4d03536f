#pragma once
#include "platform/core/class_info.h"

namespace zf {
class MinimapItem;
}

namespace game {

// A health pickup: whatever enters its trigger volume consumes it (sound, minimap marker gone,
// the object destroyed 1 s later); the player entering is healed by 10, never above 100.
class HealthTrigger : public zf::ComponentOf<HealthTrigger> {
public:
    static constexpr const char* kClassName = "HealthTrigger";
    static void describe(zf::ClassBuilder<HealthTrigger>& b);

    static constexpr float kHeal = 10.0f;
    static constexpr float kMaxHealth = 100.0f;
    static constexpr double kVanishSeconds = 1.0;

    zf::AudioClipPtr audio;
    zf::Ref<zf::MinimapItem> destroye;

    // A thing the player is prompted to use: it is one of the scene's prompt targets while it exists.
    void onCreated() override;
    void onDestroyed() override;
    // Heals the player (capped at 100) and consumes the pickup; repeats for every entry until
    // the pickup is gone, so two entries within the second heal twice.
    void onEnterTrigger(zf::Collider& other) override;
};

}  // namespace game
