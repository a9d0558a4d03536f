#pragma once
#include <string>

#include "platform/core/class_info.h"
#include "platform/gui/text_label.h"

namespace game {

class GamePlay;

// What a level tells the player as it starts, for `showFor` seconds: the objective ("Kill 10
// zombies", from the level's kill target) on `objective`, and, at the first level start of the
// program on a desktop (touch controls not in use), a line of the keys on `keys`. Each label is
// shown with its `panel` (its backdrop) and both go when their time is up.
class LevelStartNotes : public zf::ComponentOf<LevelStartNotes> {
public:
    static constexpr const char* kClassName = "LevelStartNotes";
    static void describe(zf::ClassBuilder<LevelStartNotes>& b);

    zf::Ref<GamePlay> level;
    zf::Ref<zf::TextLabel> objective;
    zf::Ref<zf::SceneObject> objectivePanel;
    zf::Ref<zf::TextLabel> keys;
    zf::Ref<zf::SceneObject> keysPanel;
    float showFor = 5.0f;
    std::string keysText = "WASD move - mouse aims, click fires - R reload - 1-5 weapons - E use - P pause";

    // Whether the key hint has been shown in this program run (the harness resets it).
    static inline bool keysShown = false;

    void beforeFirstFrame() override;
    void everyFrame() override;

    // "Kill 1 zombie", "Kill 10 zombies".
    static std::string objectiveText(int killTarget);

private:
    void show(bool objectiveOn, bool keysOn);

    double until_ = 0.0;
    bool keysNow_ = false;
};

}  // namespace game
