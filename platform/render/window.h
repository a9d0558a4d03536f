#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"

struct SDL_Window;

namespace zf {

struct WindowSettings {
    std::string title = "Zombie FPS";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    // The phone's shape: the whole screen, turning only between the two landscape ways.
    bool fullscreen = false;
    bool landscapeOnly = false;
};

// A desktop window with an OpenGL ES 3.0 context made current on the calling thread. Owns
// SDL's video subsystem while it lives; only one at a time.
class Window {
public:
    // The open window, or null with `error` saying why (no display, no GLES 3 driver). SDL's
    // off-screen driver counts as no display unless SDL_VIDEODRIVER names it.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // SDL's window, for event filtering and window flags.
    SDL_Window* handle() const { return window_; }
    // In window coordinates (mouse events use these).
    Vec2 size() const;
    // In framebuffer pixels (larger than size() on high-density screens).
    Vec2 drawableSize() const;
    // Shows the frame drawn since the last call (waits for the display when vsync is on).
    void present();
    // Fills the screen or goes back to a window; false when the system refuses.
    bool setFullscreen(bool on);
    bool fullscreen() const;
    // Waits for the display on each present, or not; false when the driver refuses.
    bool setVsync(bool on);
    // Hides the pointer and reports only its motion (first-person look), or gives it back.
    void setRelativeMouse(bool on);
    // Whether the pointer is hidden and reporting motion only right now.
    bool relativeMouse() const { return relative_; }

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    bool relative_ = false;
};

}  // namespace zf
