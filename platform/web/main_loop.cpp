#include "platform/core/main_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>
#include <malloc.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

// The browser owns the loop: each display refresh calls one turn, and the page reads the run's
// status through zf_web_report (window.zombiefps.report() in the page's script).
namespace zf {
namespace {

struct PageLoop {
    LoopTurn turn;
    LoopStatus status;
    std::string lastStatus;
    bool running = false;
    bool shown = false;
};

PageLoop& pageLoop() {
    static PageLoop loop;
    return loop;
}

void runTurn() {
    PageLoop& loop = pageLoop();
    if (!loop.running) return;
    bool goOn = false;
    try {
        goOn = loop.turn();
    } catch (const std::exception& e) {
        // Nothing above the turn is left to catch it, as the desktop's main does.
        log::error(std::string("zombiefps: ") + e.what());
    }
    if (!goOn) {
        loop.running = false;
        emscripten_cancel_main_loop();
        log::info("the game has stopped");
        return;
    }
    if (!loop.shown) {
        loop.shown = true;
        EM_ASM({ if (Module.zfFirstFrame) Module.zfFirstFrame(); });
    }
}

void turnFromBrowser(void*) { runTurn(); }

// A hidden page (another tab, a locked phone) gets no more display refreshes, and may be closed
// without another word: it is the phone's background. The turn that takes the event runs at once,
// so the game pauses and saves now rather than whenever the page is shown again.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    SDL_Event app{};
    app.type = event->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&app);
    if (event->hidden) runTurn();
    return EM_FALSE;
}

}  // namespace

void runMainLoop(const LoopTurn& turn, LoopStatus status) {
    PageLoop& loop = pageLoop();
    loop.turn = turn;
    loop.status = std::move(status);
    loop.running = true;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // Everything from here up is what the turns refer to: the page keeps the stack pointer below it
    // once the call below has unwound out of main (game_page.js).
    EM_ASM({ Module.zfLoopStack = $0; }, emscripten_stack_get_current());
    // Paced by the display (requestAnimationFrame); never returns, keeping the caller's stack.
    emscripten_set_main_loop_arg(turnFromBrowser, nullptr, 0, 1);
}

// The turns come once a display refresh (60 times a second, or more often on a faster display) when
// the page keeps up. A longer period was spent drawing the page the turn before had asked for
// (WebGL's finish does not wait for that): at least all of it but the one refresh it would have
// waited anyway.
double frameCostMs(double busyMs, double periodMs) {
    constexpr double kRefreshMs = 1000.0 / 60.0;
    return std::max(busyMs, periodMs - kRefreshMs);
}

}  // namespace zf

// The run's report as JSON text, valid until the next call; "{}" before the loop runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zf_web_report() {
    zf::PageLoop& loop = zf::pageLoop();
    loop.lastStatus = loop.status ? loop.status() : std::string("{}");
    return loop.lastStatus.c_str();
}

// The bytes the game has allocated now (not the heap's size, which never shrinks): for the page's
// memory measurements.
extern "C" EMSCRIPTEN_KEEPALIVE double zf_web_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }
