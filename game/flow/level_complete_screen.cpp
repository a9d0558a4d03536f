#include "game/flow/level_complete_screen.h"

#include "game/flow/ad_entry_points.h"
#include "game/flow/game_play.h"
#include "game/flow/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"

namespace game {
namespace {

void setActive(const zf::Ref<zf::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void LevelCompleteScreen::describe(zf::ClassBuilder<LevelCompleteScreen>& b) {
    b.field("ControllerCanvas", &LevelCompleteScreen::ControllerCanvas)
        .field("RadarCanvas", &LevelCompleteScreen::RadarCanvas)
        .field("ClearCanvas", &LevelCompleteScreen::ClearCanvas)
        .field("totalCounter", &LevelCompleteScreen::totalCounter)
        .field("gameCleardSkin", &LevelCompleteScreen::gameCleardSkin)
        .operation("NextLevel", &LevelCompleteScreen::NextLevel);
}

bool LevelCompleteScreen::clearedIn(const zf::Scene& scene) {
    for (const LevelCompleteScreen* s : scene.findAllComponents<LevelCompleteScreen>())
        if (s->isCleared()) return true;
    return false;
}

void LevelCompleteScreen::onGuiPass() {
    if (auto* gui = engine().find<zf::Gui>()) gui->setSkin(gameCleardSkin);
    const GamePlay* level = totalCounter.get();
    if (!level) {
        if (!reportedNoTarget_)
            zf::log::error(classInfo().name + " on '" + object().name() + "': totalCounter names no GamePlay");
        reportedNoTarget_ = true;
        return;
    }
    auto& prefs = engine().get<zf::PreferencesStore>();
    if (prefs.getInt(StoredKeys::kKillCounter) < level->total) return;
    // A kill that lands after the player died (a burning zombie) does not also win the lost level.
    if (!cleared_ && GamePlay::playerHealth <= 0.0f) return;

    cleared_ = true;
    GamePlay::isCleared = true;
    if (addCheck) {
        AdEntryPoints::showBanner(scene());
        AdEntryPoints::showInterstitial(scene());
        addCheck = false;
    }
    prefs.setString(row().flag, StoredKeys::kClearedValue);
    // A won run sets the best score as a lost one does, or the cleared canvas would show a best
    // below the score just made. The save keeps the larger of this and the file's value.
    if (GamePlay::score > prefs.getInt(StoredKeys::kBestScore)) prefs.raiseInt(StoredKeys::kBestScore, GamePlay::score);
    prefs.save();
    zf::log::debug("level 1 comleted");
    zf::log::debug("Equal Zero");
    setActive(ClearCanvas, true);
    setActive(ControllerCanvas, false);
    setActive(RadarCanvas, false);
}

void LevelCompleteScreen::NextLevel() {
    const LevelCompleteRow& r = row();
    engine().requestLoad(r.nextScene);
    // The load happens after this frame, so both calls still reach this level's ad object.
    switch (r.adOrder) {
        case NextLevelAds::HideBannerThenInterstitial:
            AdEntryPoints::hideBanner(scene());
            AdEntryPoints::showInterstitial(scene());
            break;
        case NextLevelAds::InterstitialThenHideBanner:
            AdEntryPoints::showInterstitial(scene());
            AdEntryPoints::hideBanner(scene());
            break;
    }
}

}  // namespace game
