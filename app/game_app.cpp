#include "app/game_app.h"

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/arena_report.h"
#include "app/autoplay_bot.h"
#include "app/game_loop.h"
#include "app/game_runtime.h"
#include "app/run_recorder.h"
#include "app/run_report.h"
#include "app/settings.h"
#include "app/startup_work.h"
#include "app/stop_signals.h"
#include "app/timeline_player.h"
#include "app/window_run.h"
#include "game/flow/game_play.h"
#include "game/flow/stored_keys.h"
#include "game/game_classes.h"
#include "platform/core/file_reader.h"
#include "platform/core/file_writer.h"
#include "platform/core/log.h"
#include "platform/device/device_paths.h"

namespace app {
namespace {

// How long a headless campaign may take when --seconds does not say.
constexpr double kCampaignSeconds = 1800.0;

std::filesystem::path contentDir(const Options& o) {
    if (o.contentDir) return *o.contentDir;
    if (const char* dir = std::getenv("ZOMBIEFPS_CONTENT"); dir && *dir) return dir;
    return ZF_CONTENT_DIR;
}

void printSummary(GameRuntime& rt, std::ostream& out) {
    zf::Engine& e = rt.engine();
    zf::Scene* scene = e.scene();
    game::GamePlay* level = scene ? scene->findComponent<game::GamePlay>() : nullptr;
    out << std::fixed << std::setprecision(1) << "scene " << e.sceneIndex() << " ("
        << (scene ? scene->name() : std::string("none")) << "): " << e.clock().time() << " s, " << e.clock().frameCount()
        << " frames";
    if (level) {
        out << ", kills " << rt.prefs().getInt(game::StoredKeys::kKillCounter) << "/" << level->total << ", health "
            << static_cast<int>(game::GamePlay::playerHealth) << (game::GamePlay::playerHealth <= 0.0f ? ", dead" : ", alive");
    }
    out << arenaSummary(scene) << "\n";
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int runGame(const Options& o, std::ostream& out, std::ostream& err) {
    const StopSignals stopSignals;
    // A window run makes its sounds and textures on a second core while the window opens; a
    // headless run never needs their samples or pixels, so it makes none.
    std::optional<StartupWork> startupWork;
    if (!o.headless) addWindowStartupJobs(startupWork.emplace());
    zf::log::setDebugToStderr(o.debugLog);
    const long long logStart = zf::log::lineCount();
    game::resetClassWideState();
    std::optional<zf::Paths> found;
    try {
        found = zf::devicePaths(o.dataDir);
    } catch (const std::exception& e) {
        err << "zombiefps: " << e.what() << "\n";
        return 2;
    }
    const zf::Paths& paths = *found;

    // A replay plays the recorded run's seed unless the command line names one.
    const std::optional<std::filesystem::path> timelineFile = o.timedemo ? o.timedemo : o.input;
    std::string timelineText;
    if (timelineFile) {
        try {
            timelineText = zf::readFileLimited(*timelineFile, zf::kMaxContentFileBytes);
        } catch (const std::exception& e) {
            err << "zombiefps: " << e.what() << "\n";
            return 2;
        }
    }
    RuntimeSettings settings;
    settings.contentDir = contentDir(o);
    settings.storeFile = paths.progressFile();
    settings.seed = o.seed;
    if (const auto recorded = recordedSeed(timelineText); recorded && !o.seedGiven) settings.seed = *recorded;
    settings.screen = {static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
    settings.silentAudio = o.headless;
    settings.autoCloseAds = o.headless;
    try {
        settings.ads = zf::adsdk::FillProfile::fromOption(o.ads.value_or(o.headless ? "none" : "realistic"));
    } catch (const zf::adsdk::FillProfileError& e) {
        err << "zombiefps: --ads " << e.what() << "\n";
        return 2;
    }

    std::unique_ptr<GameRuntime> runtime;
    try {
        runtime = std::make_unique<GameRuntime>(settings);
    } catch (const std::exception& e) {
        err << "zombiefps: " << e.what() << "\n";
        return 2;
    }
    GameRuntime& rt = *runtime;

    for (const PrefAssignment& p : o.setPrefs) storePref(rt.prefs(), p);
    // The values were asked for on purpose: a store that cannot keep them is an error, not a shrug
    // (the store has logged why; --dump-prefs must not print values that are not on disk).
    if (!o.setPrefs.empty() && !rt.prefs().save()) {
        err << "zombiefps: --set-pref: not saved to " << rt.prefs().file().string() << "; nothing was run\n";
        return 2;
    }

    int firstScene = 0;
    if (o.scene) {
        auto index = rt.sceneIndex(*o.scene);
        if (!index) {
            err << "zombiefps: --scene " << *o.scene << ": no such scene (there are " << rt.scenes().sceneCount()
                << ", from 0)\n";
            return 2;
        }
        firstScene = *index;
    }

    std::unique_ptr<TimelinePlayer> timeline;
    try {
        if (timelineFile) {
            timeline = std::make_unique<TimelinePlayer>(zf::parseTimeline(timelineText, timelineFile->string()),
                                                        timelineFile->string(), rt.engine(), rt.input());
        }
    } catch (const std::exception& e) {
        err << "zombiefps: " << e.what() << "\n";
        return 2;
    }

    if (!rt.loadScene(firstScene)) {
        err << "zombiefps: " << rt.engine().lastLoadError() << "\n";
        return 2;
    }

    std::unique_ptr<RunRecorder> recorder;
    if (o.record) {
        recorder = std::make_unique<RunRecorder>(settings.seed, splitLines(timelineText));
        if (timeline) timeline->setObserver([&](const zf::TimelineEvent& e) { recorder->timelineEvent(rt.engine().clock().realTime(), e); });
    }
    // Removed from the engine when the run ends, before the runtime goes.
    struct BotSeat {
        zf::Engine& engine;
        std::unique_ptr<AutoplayBot> bot;
        ~BotSeat() { if (bot) engine.removeObserver(*bot); }
    } bot{rt.engine(), o.bot ? std::make_unique<AutoplayBot>(rt.input(), BotOptions{o.botSkill, o.campaign, 3, settings.seed})
                             : nullptr};
    if (bot.bot) rt.engine().addObserver(*bot.bot);
    FrameStats stats;
    WindowStats split;
    bool windowed = false;
    LoopLimits limits{o.seconds, o.frames, o.frameTime};
    // A time demo lasts as long as the run it replays.
    if (o.timedemo && !limits.seconds && !limits.frames) limits.seconds = recordedLength(timelineText);
    int code = 0;
    const auto started = std::chrono::steady_clock::now();
    try {
        if (!o.headless) {
            WindowRunOptions w;
            w.screenshot = o.screenshot;
            w.configDir = paths.configDir();
            w.screenshotDir = paths.screenshotDir();
            LoadedSettings loaded = loadSettings(paths.configDir());
            if (loaded.problem) err << "zombiefps: " << *loaded.problem << "\n";
            if (loaded.notice) err << "zombiefps: " << *loaded.notice << "\n";
            w.settings = loaded.settings;
            w.fixedStep = o.input || o.record || o.timedemo;
            w.noVsync = o.timedemo.has_value();
            w.recorder = recorder.get();
            w.status = [&] {
                nlohmann::json report = runReport(rt.engine(), rt.prefs(), stats, zf::log::lineCount() - logStart);
                report.update(windowReport(split));
                return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            };
            windowed = runWindowed(rt, timeline.get(), limits, stats, split, err, w);
        }
        if (!o.headless && !windowed) err << "zombiefps: no window could be opened; running headless\n";
        if (!windowed) {
            // Nobody can close an ad without a window, unless the bot plays the campaign as a person.
            rt.ads().setAutoClose(!o.campaign);
            if (!limits.seconds && !limits.frames) limits.seconds = o.campaign ? kCampaignSeconds : 60.0;
            // A bot's run ends once nothing is left to play.
            const auto playing = [&] { return !bot.bot || !bot.bot->finished(); };
            runFrames(rt, timeline.get(), limits, stats, playing, recorder.get());
        }
    } catch (const zf::TimelineError& e) {
        err << "zombiefps: " << e.what() << "\n";
        code = 2;
    }
    // A level that could not load is bad data; the engine logged its error when it happened.
    if (rt.engine().hasFailedLoad()) code = 2;
    if (split.screenshotFailed) code = 2;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (recorder) {
        recorder->finish(rt.engine().clock().realTime());
        std::string error;
        if (!recorder->save(*o.record, error)) {
            err << "zombiefps: " << error << "\n";
            code = 2;
        }
    }
    if (o.timedemo) {
        const long long frames = static_cast<long long>(stats.count()) + (windowed ? 1 : 0);
        out << std::fixed << std::setprecision(1) << "timedemo " << o.timedemo->string() << ": " << frames << " frames in "
            << std::setprecision(2) << wall << " s, " << std::setprecision(1) << (wall > 0 ? frames / wall : 0.0)
            << " fps, frame p50 " << std::setprecision(2) << stats.percentile(50) << " ms, p99 " << stats.percentile(99)
            << " ms\n";
    }

    // Every end of a run keeps what it stored (the rewarded credits, the kill counter), as a phone
    // does when the game goes to the background; a store that cannot take it is said, not dropped.
    const bool saved = rt.prefs().save();
    if (!saved) {
        err << "zombiefps: the progress of this run could not be saved to " << rt.prefs().file().string() << " ("
            << rt.prefs().lastError() << ")\n";
        if (code == 0) code = kExitNotSaved;
    }
    if (o.report) {
        nlohmann::json report = runReport(rt.engine(), rt.prefs(), stats, zf::log::lineCount() - logStart);
        if (windowed) report.update(windowReport(split));
        if (bot.bot) {
            report["levels"] = bot.bot->levelsReport();
            report["bot"] = bot.bot->botReport();
        }
        std::string error;
        if (!zf::writeFileAtomically(*o.report, report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                                     error)) {
            err << "zombiefps: --report: " << error << "\n";
            code = 2;
        }
    }
    if (o.dumpPrefs && saved) {
        // What the file holds after the save, read back, not what this run holds in memory. The store
        // keeps only UTF-8 text; replacing stray bytes still keeps a bad row from aborting the dump.
        const zf::PreferencesStore onDisk(rt.prefs().file());
        out << prefsAsJson(onDisk).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.flush()) {
            err << "zombiefps: --dump-prefs: the store could not be written to the standard output\n";
            code = 2;
        }
    } else if (o.headless && !o.dumpPrefs) {
        printSummary(rt, out);
    }
    return code;
}

}  // namespace app
