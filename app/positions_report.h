#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Scene;
}

namespace app {

// Where the player (the object tagged "Player") and every zombie body stand, in world units:
// {"player": [x, y, z] or null, "zombies": [{"name", "position", "dead"}, ...]}: the level bodies
// in scene order, then the arena's zombies (tagged "Zombie", without "dead"), so two runs of the
// same seed and timeline can be compared object by object.
nlohmann::json positionsReport(const zf::Scene* scene);

}  // namespace app
