#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/pref_assignment.h"

namespace app {

// The command line:
// zombiefps [--headless] [--scene N|NAME] [--seconds S | --frames N] [--frame-time T] [--seed K]
//           [--screen WxH] [--data-dir DIR] [--content DIR] [--input FILE] [--set-pref KEY=TYPE:V]...
//           [--log debug] [--report FILE] [--dump-prefs] [--screenshot FILE] [--ads none|all|FILE]
//           [--record FILE] [--timedemo FILE] [--bot [--bot-skill S] [--campaign]]
struct Options {
    bool headless = false;
    std::optional<std::string> scene;  // a build index or a scene name
    std::optional<double> seconds;
    std::optional<long long> frames;
    double frameTime = 1.0 / 60.0;
    unsigned long long seed = 1;
    bool seedGiven = false;  // --seed was on the command line (a recording's seed yields to it)
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;  // another content folder (scenes/build.json, templates/, ...)
    std::optional<std::filesystem::path> input;
    std::vector<PrefAssignment> setPrefs;
    bool debugLog = false;
    std::optional<std::filesystem::path> report;
    bool dumpPrefs = false;
    bool bot = false;
    float botSkill = 0.5f;  // 0 (weak) to 1 (strong)
    bool campaign = false;  // the bot plays from the main menu through every level
    std::optional<std::filesystem::path> screenshot;  // window runs: the last frame, as a PNG, at exit
    std::optional<std::string> ads;  // the ad fill profile: none, all or a JSON file; unset: by build
    std::optional<std::filesystem::path> record;      // what the player did, as an --input timeline
    std::optional<std::filesystem::path> timedemo;    // a timeline replayed as fast as frames go
};

// The outcome of reading the command line: options, or an exit (help printed, or an error).
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
    std::string message;  // the error or help text to print
};

ParsedOptions parseOptions(int argc, const char* const* argv);

}  // namespace app
