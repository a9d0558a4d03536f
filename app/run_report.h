#pragma once
#include <nlohmann/json.hpp>

namespace zf {
class Engine;
class PreferencesStore;
}  // namespace zf

namespace app {

class FrameStats;

// The state of a run as JSON: the scene, frames and time, the level state, every active text
// label, counts and costs. Written by --report at exit.
nlohmann::json runReport(zf::Engine& engine, zf::PreferencesStore& prefs, const FrameStats& stats, long long logLines);

// The whole store as JSON, key to typed value (integers as integers, floats as numbers with a
// fraction, strings as strings).
nlohmann::json prefsAsJson(const zf::PreferencesStore& prefs);

}  // namespace app
