/*
 * Runs one level from its start to the player's death. beforeFirstFrame resets the run's state and
 * the stored kill counter; everyFrame derives the score from that counter, refreshes the labels,
 * keeps the pause dialog applied and hands over to handleDeath once health is gone. Health and the
 * pause flag are class-wide, so each frame acts on whatever value other components left there. The
 * score has to be computed before handleDeath, which compares it with the stored best. The button
 * operations work on the same flags and canvases or request a scene load.
 */
#include "game/flow/game_play.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/ad_entry_points.h"
#include "game/flow/game_settings.h"
#include "game/flow/one_shot_sound.h"
#include "game/flow/share_game.h"
#include "game/flow/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences_store.h"

namespace game {
namespace {

// An unset reference is skipped, so a level scene may leave a canvas or panel out.
void setActive(const zf::Ref<zf::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

void setText(const zf::Ref<zf::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

// Truncation toward zero, kept inside the integer range for any health value.
std::int32_t truncated(float value) {
    // NaN has to be caught first: it fails both range tests below, and converting it to an integer
    // is undefined.
    if (std::isnan(value)) return 0;
    // A double holds both int32 limits exactly, which a float cannot do for 2147483647. For
    // example 99.9 becomes 99, and 0.4 becomes 0 although the player still lives.
    double t = std::trunc(static_cast<double>(value));
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

}  // namespace

void GamePlay::describe(zf::ClassBuilder<GamePlay>& b) {
    // The floor of 1 on total matters to LevelCompleteScreen: with a target of 0 its test would
    // find the level cleared at zero kills.
    b.field("ControllerCanvas", &GamePlay::ControllerCanvas)
        .field("RadarCanvas", &GamePlay::RadarCanvas)
        .field("GUICanvas", &GamePlay::GUICanvas)
        .field("pausePanelObj", &GamePlay::pausePanelObj)
        .field("deathPlayerSound", &GamePlay::deathPlayerSound)
        .field("counter", &GamePlay::counter)
        .field("playerHealthText", &GamePlay::playerHealthText)
        .field("total", &GamePlay::total).atLeast(1)
        .field("scoreText", &GamePlay::scoreText)
        .field("bestScoreText", &GamePlay::bestScoreText)
        .operation("PauseBtn", &GamePlay::PauseBtn)
        .operation("restartBTn", &GamePlay::restartBTn)
        .operation("MenuBtn", &GamePlay::MenuBtn)
        .operation("ShareBtn", &GamePlay::ShareBtn)
        .operation("DrawPauseDialog", &GamePlay::DrawPauseDialog)
        .operation("ftn", &GamePlay::ftn);
}

// Also clears isHideCrossOver and the two radar flags, which beforeFirstFrame leaves as they are.
// The stored kill counter is not touched here.
void GamePlay::resetLevelState() {
    score = 0;
    isPause = false;
    isHideCrossOver = false;
    playerHealth = 100.0f;
    isReadarShow = false;
    isRedarShowing = false;
    isCleared = false;
}

void GamePlay::setMasterVolume(float volume) {
    if (auto* audio = engine().find<zf::AudioSystem>()) audio->setMasterVolume(volume);
}

void GamePlay::beforeFirstFrame() {
    auto& prefs = engine().get<zf::PreferencesStore>();
    prefs.setInt(StoredKeys::kKillCounter, 0);
    setActive(ControllerCanvas, true);
    AdEntryPoints::hideBanner(scene());
    score = 0;
    playerHealth = 100.0f;
    isCleared = false;
    // Any stored value other than the off value counts as sound on and is replaced by the on
    // value, so the key holds one of the two afterwards.
    if (prefs.getString(StoredKeys::kSoundOn) == StoredKeys::kSoundOffValue) {
        setMasterVolume(0.0f);
    } else {
        prefs.setString(StoredKeys::kSoundOn, StoredKeys::kSoundOnValue);
        setMasterVolume(1.0f);
    }
    isPause = false;
}

void GamePlay::everyFrame() {
    auto& prefs = engine().get<zf::PreferencesStore>();
    const std::int32_t kills = prefs.getInt(StoredKeys::kKillCounter);
    setText(counter, "Killed " + std::to_string(kills) + "/" + std::to_string(total));
    // Saturating, so a runaway counter cannot overflow the score.
    const std::int64_t points = static_cast<std::int64_t>(kills) * kPointsPerKill;
    // The product is formed in 64 bits before clamping: 300,000,000 kills give 3,000,000,000
    // points, stored as 2,147,483,647, and a negative counter gives 0.
    score = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, 0, std::numeric_limits<std::int32_t>::max()));

    if (auto* input = engine().find<zf::Input>(); input && input->held("P")) {
        DrawPauseDialog();
        AdEntryPoints::showBanner(scene());
        AdEntryPoints::showInterstitial(scene());
    }
    // Setting isPause is enough to open the dialog, since this applies it again on each frame
    // while the player lives.
    if (isPause && playerHealth > 0.0f) DrawPauseDialog();
    // The delayed call names its target by string, so this name and the one given to operation()
    // in describe must change together.
    if (MarineTroopHitDownToRun::isAttacked) callLater("ftn", 1.0);

    if (playerHealth > 0.0f) {
        setText(playerHealthText, "Health " + std::to_string(truncated(playerHealth)));
        return;
    }
    handleDeath();
}

// Runs on every frame spent dead. checkAdd limits the canvas switch, ads and death sound to the
// first of them, while the score part repeats, so a kill landing after death still counts.
void GamePlay::handleDeath() {
    if (checkAdd) {
        setActive(ControllerCanvas, false);
        setActive(RadarCanvas, false);
        setActive(GUICanvas, true);
        AdEntryPoints::showInterstitial(scene());
        AdEntryPoints::showBanner(scene());
        PlayAudioClip(deathPlayerSound, object().position(), 1.0f);
        checkAdd = false;
    }
    auto& prefs = engine().get<zf::PreferencesStore>();
    std::int32_t best = prefs.getInt(StoredKeys::kBestScore);
    // Strictly greater, so the store is saved when the score passes the best known here and not
    // again on each following frame.
    if (score > best) {
        // Another game on the same data folder may have stored a better score since this one loaded
        // the store: the save compares with the file's value and keeps the larger.
        prefs.raiseInt(StoredKeys::kBestScore, score);
        prefs.save();
        // Read again because the save may have kept a larger value from the file: with 100 loaded,
        // a score of 120 and 150 in the file, 150 is the best.
        best = prefs.getInt(StoredKeys::kBestScore);
    }
    isRedarShowing = true;
    setText(scoreText, "Score " + std::to_string(score));
    setText(bestScoreText, "Best " + std::to_string(best));
}

// Can be repeated each frame without harm, as it just sets fixed values.
void GamePlay::DrawPauseDialog() {
    isPause = true;
    isHideCrossOver = false;
    isReadarShow = true;
    setActive(pausePanelObj, true);
    setActive(ControllerCanvas, false);
    setActive(RadarCanvas, false);
}

void GamePlay::PauseBtn() {
    setMasterVolume(1.0f);
    isPause = false;
    setActive(ControllerCanvas, true);
    setActive(RadarCanvas, true);
    setActive(pausePanelObj, false);
    isHideCrossOver = false;
}

void GamePlay::restartBTn() {
    setMasterVolume(1.0f);
    setActive(pausePanelObj, false);
    isPause = false;
    isHideCrossOver = false;
    // The load happens after this frame, so the ad calls below still reach this level's ad object.
    engine().requestLoad(engine().sceneIndex());
    AdEntryPoints::showInterstitial(scene());
    AdEntryPoints::hideBanner(scene());
}

void GamePlay::MenuBtn() {
    isHideCrossOver = false;
    engine().requestLoad(0);
    AdEntryPoints::showInterstitial(scene());
    AdEntryPoints::showBanner(scene());
}

void GamePlay::ShareBtn() {
    // Does nothing when no settings are available.
    if (const GameSettings* settings = gameSettings(engine())) shareGame(engine(), settings->storePageAddress, "Share Game");
}

void GamePlay::PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume) {
    playOneShot(scene(), object().get<zf::AudioSource>(), clip, position, volume);
}

void GamePlay::ftn() { MarineTroopHitDownToRun::isAttacked = false; }

}  // namespace game
