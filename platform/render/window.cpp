/*
 * Opens an SDL window with an OpenGL ES 3 context and wraps the SDL calls made on it afterwards.
 * Opening runs in a fixed order: video subsystem, driver check, hints and GL attributes, window,
 * context, version check, and only then the Window object, whose destructor undoes it in reverse.
 * A step that fails before that object exists releases what was already made, fills in the error
 * text and returns null, so a caller never holds a half-open window.
 */
#include "platform/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace zf {

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen, where no player sees anything:
    // take that only when it was asked for by name (SDL_VIDEODRIVER=offscreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strcmp(asked, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unusable)";
        return nullptr;
    }
    // For failures once the video subsystem is up. SDL's error text is read before the shutdown,
    // which could replace it; a window already made must be destroyed before calling this.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        error = what + " (" + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    };
    // EGL on X11 too, so the same GLES library serves every platform we run on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    if (settings.landscapeOnly) SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = settings.width, height = settings.height;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the screen's size from the start: a window grown after its GL surface was made
        // keeps drawing into the old, smaller surface on some drivers (Mesa on X11).
        SDL_DisplayMode screen;
        // When the first display's mode cannot be read, the size from the settings stays.
        if (SDL_GetDesktopDisplayMode(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
            width = screen.w;
            height = screen.h;
        }
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window) return fail("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return fail("cannot make an OpenGL ES 3.0 context");
    }
    // The eleven characters compared take in the major version: "OpenGL ES 3.2" passes, "OpenGL ES
    // 2.0" does not. The error is written here without fail() because no SDL call has failed.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        error = std::string("the driver offers ") + (version ? version : "no GL version") + ", not OpenGL ES 3";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto out = std::unique_ptr<Window>(new Window(window, context));
    // The swap interval applies to the current context, so this waits until there is one. A
    // refusal is ignored: the window opens all the same.
    out->setVsync(settings.vsync);
    return out;
}

// The context goes before its window, and both before the subsystem. GL objects made in this
// context must be deleted earlier, while it is still current.
Window::~Window() {
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::present() { SDL_GL_SwapWindow(window_); }

bool Window::setVsync(bool on) {
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (on) return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return SDL_GL_SetSwapInterval(0) == 0;
}

bool Window::setFullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

// The desktop flag includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of full screen
// counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setRelativeMouse(bool on) {
    if (on == relative_) return;
    // Becomes true only when SDL accepts the switch, so after a refusal the next call with true
    // tries again.
    relative_ = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 && on;
}

}  // namespace zf
