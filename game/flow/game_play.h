#pragma once
#include <cstdint>

#include "platform/core/class_info.h"
#include "platform/gui/text_label.h"

namespace zf {
class AudioSource;
}

namespace game {

// The level controller: one per level scene. Owns the level state the other components share
// (player health, the pause flag, the score), keeps the kill and health labels current, opens
// the pause dialog, handles the player's death, and offers the level's button operations.
class GamePlay : public zf::ComponentOf<GamePlay> {
public:
    static constexpr const char* kClassName = "GamePlay";
    static void describe(zf::ClassBuilder<GamePlay>& b);

    // --- level state: class-wide, kept across scene loads, reset by each level start --------
    // Score of the current level run: 10 for every kill counted in the level run.
    static inline std::int32_t score = 0;
    static inline bool isPause = false;
    static inline bool isHideCrossOver = false;
    // At most 100; 0 or less is death. No lower bound.
    static inline float playerHealth = 100.0f;
    static inline bool isReadarShow = false;
    static inline bool isRedarShowing = false;
    // Set by the level-complete screen when it shows the cleared canvas. A level run ends once:
    // cleared, no enemy drains health any more; dead, the level is not cleared.
    static inline bool isCleared = false;
    static constexpr std::int32_t kPointsPerKill = 10;

    // Back to the values the program starts with.
    static void resetLevelState();
    // Whether an enemy in reach may drain player health now: not while paused or once cleared.
    static bool playerCanBeHurt() { return !isPause && !isCleared; }

    // --- scene settings ----------------------------------------------------------------------
    zf::Ref<zf::SceneObject> ControllerCanvas;
    zf::Ref<zf::SceneObject> RadarCanvas;
    zf::Ref<zf::SceneObject> GUICanvas;
    zf::Ref<zf::SceneObject> pausePanelObj;
    zf::AudioClipPtr deathPlayerSound;
    zf::Ref<zf::TextLabel> counter;
    zf::Ref<zf::TextLabel> playerHealthText;
    // Kill target of the level.
    std::int32_t total = 0;
    // On the game-over canvas: the run's score and the best score.
    zf::Ref<zf::TextLabel> scoreText;
    zf::Ref<zf::TextLabel> bestScoreText;

    // True until the one-time part of the death handling has run.
    bool checkAdd = true;

    // --- hooks -------------------------------------------------------------------------------
    // Level start: kill counter to 0, touch controls on, banner hidden, health 100, sound setting.
    void beforeFirstFrame() override;
    // HUD, pause key, under-attack flag, death.
    void everyFrame() override;

    // --- button operations -------------------------------------------------------------------
    // Closes the pause dialog and resumes play.
    void PauseBtn();
    // Reloads the current level.
    void restartBTn();
    // Goes to the main menu.
    void MenuBtn();
    void ShareBtn();

    // --- used inside the controller ----------------------------------------------------------
    void DrawPauseDialog();
    // Plays `clip` once at a world point and once more on this object's own source at scale 2.
    void PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume);
    // Clears the enemies' under-attack flag; runs only as a delayed call.
    void ftn();

private:
    void setMasterVolume(float volume);
    void handleDeath();
};

}  // namespace game
