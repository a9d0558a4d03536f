#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Engine;
}

namespace app {

// The ads of a run: `shows` (each full-screen ad in order: network, kind, placement), `credits`
// (each reward credited: key, amount) and `banner` (at exit: shown, network, position). Network
// identifiers never appear.
nlohmann::json adsReport(zf::Engine& engine);

}  // namespace app
