#pragma once
#include "platform/core/class_info.h"
#include "platform/gui/text_label.h"

namespace game {

class GamePlay;

// Says on the game-over or cleared canvas what happened in the level run: the kills (of the
// target), the time since the level began and the best score, "Killed 7 of 10 in 1:23 - Best 40".
// It sits on the canvas, so it counts from the moment the canvas is shown: the time stands
// still from then, the kills and the best score (written at death) stay current.
class RunSummary : public zf::ComponentOf<RunSummary> {
public:
    static constexpr const char* kClassName = "RunSummary";
    static void describe(zf::ClassBuilder<RunSummary>& b);

    zf::Ref<GamePlay> level;
    zf::Ref<zf::TextLabel> label;

    void onEnabled() override;
    void everyFrame() override;

    // The line itself.
    static std::string summary(int kills, int target, double seconds, int best);

private:
    double seconds_ = 0.0;
};

}  // namespace game
