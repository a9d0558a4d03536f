#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>

#include "app/game_runtime.h"
#include "app/timeline_player.h"
#include "platform/input/gamepad_feed.h"
#include "platform/device/clipboard_share.h"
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
    EventPump(zf::Window& window, GameRuntime& runtime) : window_(window), runtime_(runtime) {
        fitGui();
        pads_.start();
    }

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
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input.movePointer(toGui(e.motion.x, e.motion.y));
                    feed_.mouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                    if (mouseTouching_) input.touchMoved(kMouseFinger, toGui(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION: {
                    const zf::Vec2 at = fingerAt(e.tfinger.x, e.tfinger.y);
                    if (e.type == SDL_FINGERDOWN) input.pressPointer(at);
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
        return open;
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
    zf::KeyboardMouseFeed feed_;
    zf::GamepadFeed pads_;
    bool mouseTouching_ = false;
};

}  // namespace

bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 std::ostream& err, const WindowRunOptions& options) {
    zf::WindowSettings settings;
    const zf::Vec2 screen = runtime.gui().screenSize();
    settings.width = static_cast<int>(screen.x);
    settings.height = static_cast<int>(screen.y);
    std::string error;
    // Touches drive the on-screen controls themselves; as mouse clicks they would also aim and fire.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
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
    // The desktop's share sheet and browser; headless runs only record them.
    runtime.shareSheet().setPresenter(zf::clipboardSharePresenter(runtime.gui()));
    runtime.addressOpener().setLauncher(zf::AddressOpener::kDesktopLauncher);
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
    runtime.shareSheet().setPresenter(nullptr);
    runtime.addressOpener().setLauncher({});
    return true;
}

}  // namespace app
