#pragma once
#include "platform/core/class_info.h"

namespace zf {
class Image;
class TextLabel;
}  // namespace zf

namespace game {

class PlayerCtrl;

// The arena's HUD: the player's life as a number and a bar, the zombies it has killed, and, once
// its life is spent, a panel that says so and offers Restart. The arena's player never dies: it
// fights on at zero life, and the panel says that too.
class ArenaHud : public zf::ComponentOf<ArenaHud> {
public:
    static constexpr const char* kClassName = "ArenaHud";
    static void describe(zf::ClassBuilder<ArenaHud>& b);

    // The first PlayerCtrl in the scene when not set.
    zf::Ref<PlayerCtrl> player;
    // "Life 80".
    zf::Ref<zf::TextLabel> lifeText;
    // Its object's x scale is the share of the life the player started with.
    zf::Ref<zf::Image> lifeBar;
    // "Killed 3".
    zf::Ref<zf::TextLabel> killText;
    // Shown while the life is spent, hidden otherwise.
    zf::Ref<zf::SceneObject> outOfLife;

    // Finds the player and takes its life as the full bar.
    void beforeFirstFrame() override;
    // Brings every part up to date with the player.
    void everyFrame() override;

private:
    int fullLife_ = 100;
};

}  // namespace game
