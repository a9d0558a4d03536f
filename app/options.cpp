/*
 * Turns the command line into an Options value, or into an exit code and a message. CLI11 handles
 * the option names, the file checks and the combinations; most values arrive as local text and are
 * converted in a second step, which checks the numbers strictly. An option that was not given
 * leaves its default in Options untouched. Both steps report a refusal in the same way, with exit
 * code 2.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "app/number_args.h"
#include <charconv>
#include <sstream>

namespace app {
namespace {

// Game time is a double: far below 1e9 s its resolution is still far finer than a frame.
constexpr double kMinSeconds = 1e-4;
constexpr double kMaxSeconds = 1e9;
constexpr long long kMaxFrames = 1'000'000'000'000LL;

}  // namespace

// exitCode stays unset on success, and the caller must test it before using the options: a value
// refused halfway leaves those read before it already filled in.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    Options& o = out.options;
    CLI::App cli{"zombiefps: a first-person zombie shooter", "zombiefps"};
    // CLI11 writes into these locals during the parse, so they must live until it ends. Empty text
    // later stands for "not given".
    std::string screen, logLevel, dataDir, contentDir, input, report, screenshot, record, timedemo;
    std::vector<std::string> prefs;
    // Numbers are read as text and checked here: CLI11 lets NaN through its range checks and
    // saturates numbers too large for their type.
    std::string seconds, frames, frameTime, seed;

    cli.add_flag("--headless", o.headless, "Run without a window (silent audio, scripted input)");
    auto* sceneOpt = cli.add_option("--scene", "Scene to start: a build index or a scene name");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after this many seconds of game time");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames");
    // A run has one kind of limit: giving both --seconds and --frames is a parse error.
    secondsOpt->excludes(framesOpt);
    auto* frameTimeOpt = cli.add_option("--frame-time", frameTime, "Seconds per headless frame (default 1/60)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--screen", screen, "Screen size WxH (default 1280x720)");
    cli.add_option("--data-dir", dataDir, "Folder for progress and settings");
    cli.add_option("--content", contentDir, "Content folder to play instead of the game's own (scenes/build.json, templates/)")
        ->check(CLI::ExistingDirectory);
    auto* inputOpt = cli.add_option("--input", input, "Scripted input timeline")->check(CLI::ExistingFile);
    cli.add_option("--record", record, "Write what the player does as an --input timeline here at exit");
    cli.add_option("--timedemo", timedemo, "Replay this timeline as fast as possible and print the frame rate")
        ->check(CLI::ExistingFile)
        ->excludes(inputOpt);
    cli.add_option("--set-pref", prefs, "KEY=int:V|float:V|string:V, stored before the first frame");
    cli.add_option("--log", logLevel, "Log level: debug writes every debug line to stderr")->check(CLI::IsMember({"debug"}));
    cli.add_option("--report", report, "Write a JSON report here at exit");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the store as JSON on stdout at exit");
    auto* botOpt = cli.add_flag("--bot", o.bot, "Let the autoplay bot play the level");
    std::string botSkill;
    // Without --bot this option is a parse error, not silently ignored; --campaign follows the
    // same rule.
    auto* skillOpt = cli.add_option("--bot-skill", botSkill, "How well the bot plays, 0 (weak) to 1 (strong); default 0.5")->needs(botOpt);
    cli.add_flag("--campaign", o.campaign, "The bot plays from the main menu through every level")->needs(botOpt);
    cli.add_option("--screenshot", screenshot, "Save the last frame of a window run here (PNG) at exit");
    std::string ads;
    cli.add_option("--ads", ads, "Ad fill: none, all, realistic or a JSON profile file (default: realistic in a window, none headless)");
    std::string sceneText;
    // This option has no variable of its own, so the callback copies its text out while the parse
    // runs.
    sceneOpt->each([&](const std::string& s) { sceneText = s; });

    try {
        // The help request is itself a kind of ParseError, so its handler has to stand first;
        // otherwise --help would end with code 2 instead of 0.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.exitCode = 0;
        out.message = cli.help();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.message = e.what();
        return out;
    }
    try {
        // The count tells whether the option was typed at all, so an empty number such as
        // --seconds "" is refused by the number check and does not pass for a missing option.
        if (sceneOpt->count()) o.scene = sceneText;
        // Lets the caller tell a typed seed from the default, even when both have the same value.
        o.seedGiven = seedOpt->count() > 0;
        if (secondsOpt->count()) o.seconds = parseNumberArg("--seconds", seconds, kMinSeconds, kMaxSeconds);
        if (framesOpt->count()) o.frames = parseWholeArg("--frames", frames, 1, kMaxFrames);
        if (frameTimeOpt->count()) o.frameTime = parseNumberArg("--frame-time", frameTime, 1e-4, 1.0);
        if (seedOpt->count()) o.seed = parseSeedArg("--seed", seed);
        if (skillOpt->count()) o.botSkill = static_cast<float>(parseNumberArg("--bot-skill", botSkill, 0.0, 1.0));
        if (!screen.empty()) {
            // For "1280x720" x is 4: the width must end exactly there and the height exactly at
            // the end of the text. "1280x720x2" is refused because the second number stops at the
            // next x, and "1280X720" because only a small x separates. Each side must be from 64
            // to 16384.
            auto x = screen.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            if (ok) {
                auto r1 = std::from_chars(screen.data(), screen.data() + x, w);
                auto r2 = std::from_chars(screen.data() + x + 1, screen.data() + screen.size(), h);
                ok = r1.ec == std::errc() && r1.ptr == screen.data() + x && r2.ec == std::errc() &&
                     r2.ptr == screen.data() + screen.size() && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
            }
            if (!ok) throw std::invalid_argument("--screen \"" + screen + "\": expected WxH, for example 1280x720");
            o.screenWidth = w;
            o.screenHeight = h;
        }
        // From here on an empty value, as in --data-dir "", counts as not given and keeps the
        // default.
        if (!dataDir.empty()) o.dataDir = dataDir;
        if (!contentDir.empty()) o.contentDir = contentDir;
        if (!input.empty()) o.input = input;
        if (!report.empty()) o.report = report;
        if (!screenshot.empty()) o.screenshot = screenshot;
        if (!record.empty()) o.record = record;
        if (!timedemo.empty()) o.timedemo = timedemo;
        if (!ads.empty()) o.ads = ads;
        // The parser accepts no level but "debug", so the text is either that or empty here.
        o.debugLog = logLevel == "debug";
        // Assignments keep the order of the command line, and a key given twice is passed on
        // twice.
        for (const std::string& p : prefs) o.setPrefs.push_back(parsePrefAssignment(p));
    } catch (const std::invalid_argument& e) {
        out.exitCode = 2;
        out.message = e.what();
    }
    return out;
}

}  // namespace app
