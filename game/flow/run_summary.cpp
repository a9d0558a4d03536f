/*
 * Composes the result line anew on each frame from the stored counters, the level's target and a
 * time captured on enabling. Without a preferences store or a level the numbers fall back to 0.
 */
#include "game/flow/run_summary.h"

#include <cmath>

#include "game/flow/game_play.h"
#include "game/flow/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace game {

void RunSummary::describe(zf::ClassBuilder<RunSummary>& b) {
    b.field("level", &RunSummary::level).field("label", &RunSummary::label);
}

std::string RunSummary::summary(int kills, int target, double seconds, int best) {
    // Drops the fraction and holds negative times at 0: 83.9 becomes 83 and prints as 1:23, while
    // 65 prints as 1:05.
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    const long long s = whole % 60;
    return "Killed " + std::to_string(kills) + " of " + std::to_string(target) + " in " + std::to_string(whole / 60) +
           (s < 10 ? ":0" : ":") + std::to_string(s) + " - Best " + std::to_string(best);
}

// Captured on each enabling, so showing the canvas again takes a new time.
void RunSummary::onEnabled() { seconds_ = clock().levelTime(); }

void RunSummary::everyFrame() {
    if (!label) return;
    const auto* prefs = engine().find<zf::PreferencesStore>();
    const int kills = prefs ? prefs->getInt(StoredKeys::kKillCounter) : 0;
    const int best = prefs ? prefs->getInt(StoredKeys::kBestScore) : 0;
    label->setText(summary(kills, level ? level->total : 0, seconds_, best));
}

}  // namespace game
