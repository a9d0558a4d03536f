#pragma once
#include "game/flow/level_complete_row.h"
#include "platform/core/class_info.h"

namespace game {

class GamePlay;

// The level-complete screen shared by every member (playerfire2 ... LevelFiveCleared): on each
// GUI pass that finds the stored kill counter at or above the level's kill target it shows the
// cleared canvas, hides the touch and radar canvases, writes the member's level flag "true" (and
// the run's score as the best score when it beats the stored one) and saves the store; the banner
// and an interstitial are asked for once. Its next-level control
// loads the member's next scene and asks for ads in the member's order.
class LevelCompleteScreen : public zf::Component {
public:
    static constexpr const char* kClassName = "LevelCompleteScreen";
    static void describe(zf::ClassBuilder<LevelCompleteScreen>& b);

    // --- scene settings ----------------------------------------------------------------------
    zf::Ref<zf::SceneObject> ControllerCanvas;
    zf::Ref<zf::SceneObject> RadarCanvas;
    // Inactive until the level is cleared; carries the control bound to NextLevel.
    zf::Ref<zf::SceneObject> ClearCanvas;
    // The level's controller, whose `total` is the kill target.
    zf::Ref<GamePlay> totalCounter;
    // The skin of every GUI pass of this component.
    zf::TextureRef gameCleardSkin;

    // True until the ads have been asked for (once per level run).
    bool addCheck = true;

    // The clear test; repeats its writes on every pass while cleared.
    void onGuiPass() override;
    // Requests the member's next scene, then the ads in the member's order.
    void NextLevel();

    // Whether a pass has found the target reached (kept for the rest of the level run).
    bool isCleared() const { return cleared_; }
    // Whether a level-complete screen of `scene` has found its level cleared.
    static bool clearedIn(const zf::Scene& scene);
    // The member's row of kLevelCompleteRows.
    virtual const LevelCompleteRow& row() const = 0;

private:
    bool cleared_ = false;
    bool reportedNoTarget_ = false;
};

}  // namespace game
