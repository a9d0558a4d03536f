#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include "app/device_events.h"
#include "app/game_lifecycle.h"
#include "app/game_runtime.h"
#include "app/process_clock.h"
#include "app/run_recorder.h"
#include "app/problem_tally.h"
#include "app/settings_panel.h"
#include "app/stop_signals.h"
#include "app/timeline_player.h"
#include "app/window_mode.h"
#include "platform/core/log.h"
#include "platform/core/main_loop.h"
#include "platform/device/clipboard_share.h"
#include "platform/input/gamepad_feed.h"
#include "platform/render/auto_render_scale.h"
#include "platform/render/font.h"
#include "platform/render/key_binding_table.h"
#include "platform/render/keyboard_mouse_feed.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace app {
namespace {

// A stall (a dragged window, a debugger) must not become one huge step of game time.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr Uint32 kHiddenPauseMs = 16;

// Keeps the renderer in the engine's frames only while both exist.
class ObserverGuard {
public:
    ObserverGuard(zf::Engine& engine, zf::FrameObserver& observer) : engine_(engine), observer_(observer) {
        engine_.addObserver(observer_);
    }
    ~ObserverGuard() { engine_.removeObserver(observer_); }
    ObserverGuard(const ObserverGuard&) = delete;
    ObserverGuard& operator=(const ObserverGuard&) = delete;

private:
    zf::Engine& engine_;
    zf::FrameObserver& observer_;
};

// What the window asked of the loop during one pump.
struct WindowRequests {
    bool open = true;
    bool screenshot = false;   // F12
    bool toggleFullscreen = false;  // F11
};

// Window events into the input service and the GUI.
class EventPump {
public:
    EventPump(zf::Window& window, GameRuntime& runtime, const Settings& settings, zf::AppLifecycle& lifecycle)
        : window_(window), runtime_(runtime), lifecycle_(lifecycle) {
        setLook(settings);
        setKeys(settings);
        fitGui();
        pads_.start();
    }

    void setLook(const Settings& settings) { feed_.setLook(settings.lookSensitivity, settings.invertLook); }
    void setKeys(const Settings& settings) {
        // Said once per kind of problem: a file may hold thousands of bad bindings.
        ProblemTally problems;
        zf::KeyBindingTable keys;
        for (const auto& [control, key] : settings.keys)
            if (!keys.rebind(control, key)) problems.add("no such control or key", "keys/" + control + " = \"" + key + "\"");
        feed_.setBindings(std::move(keys));
        pads_.useUsualBindings(runtime_.input());
        for (const auto& [control, button] : settings.gamepad)
            if (!pads_.rebind(control, button))
                problems.add("no such control or pad button", "gamepad/" + control + " = \"" + button + "\"");
        for (const std::string& line : problems.lines()) zf::log::error("settings: " + line);
    }
    // Takes the next key press instead of the game while it says so (the settings panel's keys).
    void setKeyTaker(SettingsPanel* panel) { panel_ = panel; }

    WindowRequests pump() {
        zf::Input& input = runtime_.input();
        WindowRequests r;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (auto app = appEventOf(e)) lifecycle_.handle(*app);
            switch (e.type) {
                case SDL_QUIT:
                    r.open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitGui();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        feed_.releaseAll(input);
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) r.open = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    // The window's own keys are not the game's.
                    if (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F12) {
                        if (e.type == SDL_KEYDOWN) (e.key.keysym.sym == SDLK_F11 ? r.toggleFullscreen : r.screenshot) = true;
                        break;
                    }
                    if (panel_ && panel_->wantsKey()) {
                        if (e.type == SDL_KEYDOWN) panel_->keyPressed(zf::keyButtonName(e.key.keysym.sym));
                        break;
                    }
                    feed_.key(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // A touch also arrives as a made-up mouse click: it was pressed as a touch.
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    // The buttons are always the mouse's own names (the arena reads them raw). A
                    // free pointer also presses what it is over, the on-screen controls as a finger
                    // would; a locked one is aiming, and presses nothing.
                    feed_.mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, input);
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    if (e.type == SDL_MOUSEBUTTONDOWN && !window_.relativeMouse()) {
                        input.pressPointer(toGui(e.button.x, e.button.y));
                        input.touchMoved(kMouseFinger, toGui(e.button.x, e.button.y));
                        mouseTouching_ = true;
                    } else if (e.type == SDL_MOUSEBUTTONUP && mouseTouching_) {
                        input.touchLifted(kMouseFinger);
                        mouseTouching_ = false;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // A finger also arrives as made-up mouse motion: it moves as a touch, not the mouse.
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    input.movePointer(toGui(e.motion.x, e.motion.y));
                    feed_.mouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                    if (mouseTouching_) input.touchMoved(kMouseFinger, toGui(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION: {
                    const zf::Vec2 at = fingerAt(e.tfinger.x, e.tfinger.y);
                    if (e.type == SDL_FINGERDOWN) {
                        input.pressPointer(at);
                        input.noteDevice(zf::InputDevice::Touch);
                    }
                    input.touchMoved(static_cast<long long>(e.tfinger.fingerId), at);
                    break;
                }
                case SDL_FINGERUP:
                    input.touchLifted(static_cast<long long>(e.tfinger.fingerId));
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    pads_.deviceAdded(e.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    pads_.deviceRemoved(e.cdevice.which, input);
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    pads_.axis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value, input);
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    if (panel_ && panel_->wantsPadButton()) {
                        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                            panel_->padButtonPressed(name ? name : "");
                        }
                        break;
                    }
                    pads_.button(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                                 input);
                    break;
                case SDL_MOUSEWHEEL:
                    feed_.mouseWheel(e.wheel.preciseY);
                    break;
                default:
                    break;
            }
        }
        feed_.flushMotion(input);
        window_.setRelativeMouse(input.cursorLocked());
        SDL_SetWindowGrab(window_.handle(), input.cursorLock() == zf::CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
        if (!input.cursorLocked()) SDL_ShowCursor(input.cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
        // A minimised window is not shown, so vsync no longer paces the loop: do not spin.
        if (SDL_GetWindowFlags(window_.handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) SDL_Delay(kHiddenPauseMs);
        return r;
    }

private:
    // The GUI lays out on the framebuffer's pixels, so what it draws is what is pressed.
    void fitGui() { runtime_.gui().setScreenSize(window_.drawableSize()); }

    zf::Vec2 toGui(int x, int y) const {
        const zf::Vec2 w = window_.size(), g = runtime_.gui().screenSize();
        return {w.x > 0 ? static_cast<float>(x) * g.x / w.x : 0.0f, w.y > 0 ? static_cast<float>(y) * g.y / w.y : 0.0f};
    }

    // Fingers report where they are in fractions of the window.
    zf::Vec2 fingerAt(float x, float y) const {
        const zf::Vec2 g = runtime_.gui().screenSize();
        return {x * g.x, y * g.y};
    }

    // The id under which a free mouse pointer presses the on-screen controls.
    static constexpr long long kMouseFinger = -1;

    zf::Window& window_;
    GameRuntime& runtime_;
    zf::AppLifecycle& lifecycle_;
    zf::KeyboardMouseFeed feed_;
    zf::GamepadFeed pads_;
    SettingsPanel* panel_ = nullptr;
    bool mouseTouching_ = false;
};

std::filesystem::path screenshotName(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = dir / ("screenshot-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 WindowStats& split, std::ostream& err, const WindowRunOptions& options) {
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Settings settings = options.settings;
    zf::WindowSettings ws = windowSettingsFor(thisDevice(), runtime.gui().screenSize());
    ws.vsync = settings.vsync && !options.noVsync;
    // A phone's window is always the whole screen; a desktop's follows the player's setting.
    ws.fullscreen = ws.fullscreen || settings.fullscreen;
    std::string error;
    // Touches drive the on-screen controls themselves; as mouse clicks they would also aim and fire.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::unique_ptr<zf::Window> window = zf::Window::open(ws, error);
    if (!window) {
        err << "zombiefps: " << error << "\n";
        return false;
    }
    std::unique_ptr<zf::Renderer> renderer;
    try {
        renderer = std::make_unique<zf::Renderer>(zf::kDefaultFontFile);
    } catch (const std::exception& e) {
        err << "zombiefps: " << e.what() << "\n";
        return false;
    }
    renderer->setFieldOfView(settings.fieldOfView);
    renderer->setRenderScale(settings.renderScale);
    zf::AutoRenderScale autoScale(60.0, zf::Renderer::kMinRenderScale, settings.renderScale);

    zf::Engine& engine = runtime.engine();
    ObserverGuard joined(engine, *renderer);
    // The desktop's share sheet and browser; headless runs only record them.
    runtime.shareSheet().setPresenter(zf::clipboardSharePresenter(runtime.gui()));
    runtime.addressOpener().setLauncher(zf::AddressOpener::kDesktopLauncher);
    GameLifecycle lifecycle(runtime, settings.masterVolume);
    EventPump events(*window, runtime, settings, lifecycle);
    // Changes from the settings panel apply at once and are kept.
    SettingsPanel panel(runtime.gui(), settings, [&](const Settings& s) {
        if (s.fullscreen != settings.fullscreen && !window->setFullscreen(s.fullscreen))
            zf::log::error(std::string("fullscreen: ") + SDL_GetError());
        if (s.vsync != settings.vsync) {
            ws.vsync = s.vsync && !options.noVsync;
            window->setVsync(ws.vsync);
        }
        renderer->setFieldOfView(s.fieldOfView);
        if (!s.autoRenderScale) renderer->setRenderScale(s.renderScale);
        events.setLook(s);
        events.setKeys(s);
        lifecycle.setVolume(s.masterVolume);
        settings = s;
        if (!options.configDir.empty() && !saveSettings(options.configDir, settings, error)) zf::log::error(error);
    });
    ObserverGuard panelJoined(engine, panel);
    events.setKeyTaker(&panel);
    const long long startFrame = engine.clock().frameCount();
    const double startTime = engine.clock().time();
    // The game stands still under a full-screen ad; the run's seconds go on, or a run whose ad
    // nobody closes would never end.
    double coveredSeconds = 0.0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    bool first = true;
    // The loop's owner calls this once a frame: this function on a desktop, the page in a browser.
    zf::runMainLoop([&] {
        if (limits.frames && engine.clock().frameCount() - startFrame >= *limits.frames) return false;
        if (limits.seconds && engine.clock().time() - startTime + coveredSeconds >= *limits.seconds - 1e-9) return false;
        const WindowRequests asked = events.pump();
        if (!asked.open || StopSignals::requested()) return false;
        if (engine.hasFailedLoad()) return false;
        const bool covered = runtime.ads().fullScreenBusy();
        lifecycle.fullScreenAd(covered);
        lifecycle.settle();
        if (asked.toggleFullscreen) {
            settings.fullscreen = !window->fullscreen();
            if (!window->setFullscreen(settings.fullscreen)) zf::log::error(std::string("fullscreen: ") + SDL_GetError());
            if (!options.configDir.empty() && !saveSettings(options.configDir, settings, error)) zf::log::error(error);
            panel.setSettings(settings);
        }
        const double feedTime = engine.clock().realTime();
        if (timeline) timeline->runDue(feedTime);
        if (options.recorder) options.recorder->beforeFrame(feedTime, runtime.input());

        const Clock::time_point now = Clock::now();
        double seconds =
            first ? kFirstFrameSeconds : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
        if (options.fixedStep) seconds = limits.frameTime;
        const double periodMs = first ? 0.0 : ms(now - last);
        if (!first) {
            stats.add(ms(now - last));
            split.seconds += std::chrono::duration<double>(now - last).count();
            ++split.frames;
        }
        last = now;
        const bool firstFrame = first;
        first = false;

        engine.frame(static_cast<float>(seconds));
        if (covered) coveredSeconds += seconds;
        if (options.recorder) options.recorder->pointerPresses(feedTime, runtime.input());
        const Clock::time_point simmed = Clock::now();
        renderer->draw(engine, window->drawableSize());
        // The driver works behind the calls; waiting for it here keeps its time out of present_ms.
        renderer->finish();
        const Clock::time_point drawn = Clock::now();
        if (asked.screenshot) {
            std::error_code ec;
            std::filesystem::create_directories(options.screenshotDir, ec);
            const std::filesystem::path file = screenshotName(options.screenshotDir);
            if (renderer->screenshot(file)) err << "zombiefps: screenshot saved to " << file.string() << "\n";
        }
        window->present();
        const Clock::time_point shown = Clock::now();
        if (firstFrame) split.firstFrameMs = msSinceProcessStart();
        split.sim.add(ms(simmed - now));
        split.render.add(ms(drawn - simmed));
        split.present.add(ms(shown - drawn));
        if (settings.autoRenderScale) {
            // The wait for the display is not work; without vsync presenting is (it copies).
            const double busy = ms(drawn - now) + (ws.vsync ? 0.0 : ms(shown - drawn));
            renderer->setRenderScale(autoScale.add(zf::frameCostMs(busy, periodMs)));
        }
        split.finalScale = renderer->renderScale();
        return true;
    }, options.status);
    if (options.screenshot) {
        // The shown frame's buffer is gone after the swap: draw the final state once more.
        renderer->draw(engine, window->drawableSize());
        if (!renderer->screenshot(*options.screenshot)) {
            err << "zombiefps: --screenshot: the screenshot could not be saved to " << options.screenshot->string() << "\n";
            split.screenshotFailed = true;
        }
    }
    runtime.shareSheet().setPresenter(nullptr);
    runtime.addressOpener().setLauncher({});
    return true;
}

}  // namespace app
