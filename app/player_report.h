#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Scene;
}

namespace app {

// The player as a run leaves it: position, view angles, hit points, stance, movement flags and
// the weapon in hand with its rounds; null when the scene has no player controller.
nlohmann::json playerReport(const zf::Scene* scene);

}  // namespace app
