#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Scene;
}

namespace app {

// The arena's state: the player's life, live and dead zombies, zombies released by the spawn
// points, shots fired and damaging hits by body part. Null when the scene has no arena player.
nlohmann::json arenaReport(const zf::Scene* scene);

}  // namespace app
