#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zf {
class Scene;
}

namespace app {

// The arena's state: the player's life, live and dead zombies, zombies released by the spawn
// points, shots fired and damaging hits by body part. Null when the scene has no arena player.
nlohmann::json arenaReport(const zf::Scene* scene);

// The arena keeps none of the levels' state, so in a report of the arena the fields that
// describe a level's fight tell the arena's: `kills` its dead zombies, `player_health` its
// life, `dead` whether that life is spent (its player plays on), `zombies` its own. `arena`
// is the arena's report above.
void describeArena(nlohmann::json& report, nlohmann::json arena);

// The arena's part of the one-line summary (", kills 2, life 60"; ", out of life" once it is
// spent), or empty outside the arena.
std::string arenaSummary(const zf::Scene* scene);

}  // namespace app
