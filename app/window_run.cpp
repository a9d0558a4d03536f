#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>

#include "app/game_runtime.h"
#include "app/timeline_player.h"
#include "platform/render/font.h"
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

// Window events into the input service and the GUI; false once the window is to close.
class EventPump {
public:
    EventPump(zf::Window& window, GameRuntime& runtime) : window_(window), runtime_(runtime) { fitGui(); }

    bool pump() {
        zf::Input& input = runtime_.input();
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitGui();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) feed_.releaseAll(input);
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (!e.key.repeat) feed_.key(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    feed_.mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, input);
                    // A locked pointer is aiming, not pointing: its clicks fire, they press nothing.
                    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !window_.relativeMouse())
                        input.pressPointer(toGui(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    feed_.mouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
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
        // A minimised window is not shown, so vsync no longer paces the loop: do not spin.
        if (SDL_GetWindowFlags(window_.handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) SDL_Delay(kHiddenPauseMs);
        return open;
    }

private:
    // The GUI lays out on the framebuffer's pixels, so what it draws is what is pressed.
    void fitGui() { runtime_.gui().setScreenSize(window_.drawableSize()); }

    zf::Vec2 toGui(int x, int y) const {
        const zf::Vec2 w = window_.size(), g = runtime_.gui().screenSize();
        return {w.x > 0 ? static_cast<float>(x) * g.x / w.x : 0.0f, w.y > 0 ? static_cast<float>(y) * g.y / w.y : 0.0f};
    }

    zf::Window& window_;
    GameRuntime& runtime_;
    zf::KeyboardMouseFeed feed_;
};

}  // namespace

bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 std::ostream& err, const WindowRunOptions& options) {
    zf::WindowSettings settings;
    const zf::Vec2 screen = runtime.gui().screenSize();
    settings.width = static_cast<int>(screen.x);
    settings.height = static_cast<int>(screen.y);
    std::string error;
    std::unique_ptr<zf::Window> window = zf::Window::open(settings, error);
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

    zf::Engine& engine = runtime.engine();
    ObserverGuard joined(engine, *renderer);
    EventPump events(*window, runtime);
    const long long startFrame = engine.clock().frameCount();
    const double startTime = engine.clock().time();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    bool first = true;
    for (;;) {
        if (limits.frames && engine.clock().frameCount() - startFrame >= *limits.frames) break;
        if (limits.seconds && engine.clock().time() - startTime >= *limits.seconds - 1e-9) break;
        if (!events.pump()) break;
        if (engine.hasFailedLoad()) break;
        if (timeline) timeline->runDue(engine.clock().realTime());

        const Clock::time_point now = Clock::now();
        const double seconds =
            first ? kFirstFrameSeconds : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
        last = now;
        first = false;

        engine.frame(static_cast<float>(seconds));
        renderer->draw(engine, window->drawableSize());
        stats.add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        window->present();
    }
    if (options.screenshot) {
        // The shown frame's buffer is gone after the swap: draw the final state once more.
        renderer->draw(engine, window->drawableSize());
        if (!renderer->screenshot(*options.screenshot))
            err << "zombiefps: the screenshot could not be saved to " << options.screenshot->string() << "\n";
    }
    return true;
}

}  // namespace app
