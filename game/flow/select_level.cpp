/*
 * Opens level entries from stored flags and leaves the chosen scene index for the loading screen.
 * LoadLevelNext does not load anything itself: it switches on the loading objects and records the
 * index, which Loading reads once its wait is over.
 */
#include "game/flow/select_level.h"

#include "game/flow/ad_entry_points.h"
#include "game/flow/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/preferences_store.h"

namespace game {

void SelectLevel::describe(zf::ClassBuilder<SelectLevel>& b) {
    b.field("LockImg", &SelectLevel::LockImg)
        .field("btn", &SelectLevel::btn)
        .field("loadingObj", &SelectLevel::loadingObj)
        .field("loadingZombie", &SelectLevel::loadingZombie)
        .operation("LoadLevelNext", &SelectLevel::LoadLevelNext)
        .operation("BackButton", &SelectLevel::BackButton);
}

void SelectLevel::open(int entry) {
    // A negative entry becomes a huge unsigned index, so the size tests reject it just like one
    // past the end.
    const auto i = static_cast<std::size_t>(entry);
    if (i < LockImg.size() && LockImg[i]) LockImg[i]->setActive(false);
    if (i < btn.size() && btn[i]) btn[i]->setEnabled(true);
}

bool SelectLevel::entryOpen(int entry) const {
    const auto i = static_cast<std::size_t>(entry);
    // An entry without a lock image counts as closed, even if its button is enabled.
    const bool unlocked = i < LockImg.size() && LockImg[i] && !LockImg[i]->activeSelf();
    return unlocked && i < btn.size() && btn[i] && btn[i]->isEnabled();
}

void SelectLevel::beforeFirstFrame() {
    open(0);
    auto& prefs = engine().get<zf::PreferencesStore>();
    // Flag i opens entry i, which is level i + 1: "level1cleared" opens entry 1, the button of
    // level 2.
    for (int i = 1; i <= kLastFlagEntry; ++i)
        if (prefs.getString(StoredKeys::levelCleared(i)) == StoredKeys::kClearedValue) open(i);
}

void SelectLevel::LoadLevelNext(int index) {
    if (loadingObj) loadingObj->setActive(true);
    if (loadingZombie) loadingZombie->setActive(true);
    indexLevelLoad = index;
    AdEntryPoints::showInterstitial(scene());
}

void SelectLevel::BackButton() { engine().requestLoad(0); }

}  // namespace game
