#pragma once
#include <vector>

#include "platform/core/class_info.h"
#include "platform/gui/button.h"

namespace game {

// The level select: opens the entries of the levels already reached (from the stored
// level-cleared flags) and handles the level and back buttons. Choosing a level shows the
// loading screen, whose Loading component loads `indexLevelLoad` 2 seconds later.
class SelectLevel : public zf::ComponentOf<SelectLevel> {
public:
    static constexpr const char* kClassName = "SelectLevel";
    static void describe(zf::ClassBuilder<SelectLevel>& b);

    // Entries 1 to kLastFlagEntry open on the flag of the level before them.
    static constexpr int kLastFlagEntry = 4;

    // --- scene settings ----------------------------------------------------------------------
    // Lock overlay and button of each entry; entry i belongs to level i + 1.
    std::vector<zf::Ref<zf::SceneObject>> LockImg;
    std::vector<zf::Ref<zf::Button>> btn;
    zf::Ref<zf::SceneObject> loadingObj;
    zf::Ref<zf::SceneObject> loadingZombie;

    // --- runtime -----------------------------------------------------------------------------
    // Build index of the chosen level's scene; the last choice wins.
    int indexLevelLoad = 0;

    // Level 1 is always open; entry i opens when level i has been cleared.
    void beforeFirstFrame() override;
    // Shows the loading screen, records the choice and asks for an interstitial.
    void LoadLevelNext(int index);
    // Back to the main menu.
    void BackButton();

    // Whether entry `entry` is open (its lock gone, its button enabled).
    bool entryOpen(int entry) const;

private:
    void open(int entry);
};

}  // namespace game
