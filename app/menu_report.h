#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Engine;
}

namespace app {

// The menus' part of the run report: the carousel page (null without a carousel), the level
// numbers whose level-select entries are open, whether the busy spinner runs, the addresses
// opened and the texts shared in the run.
nlohmann::json menuReport(zf::Engine& engine);

}  // namespace app
