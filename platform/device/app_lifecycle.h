#pragma once

namespace zf {

// What the operating system tells a running app about its place on the screen. A phone sends all
// of them; a desktop window only the focus pair.
enum class AppEvent {
    FocusLost,            // another window or app has the input; the game may still show
    FocusGained,
    WillEnterBackground,  // the app is about to be hidden and may be killed without a further word
    DidEnterForeground,   // shown again after a background stay
    Terminating,          // the system is ending the app now
};

// Reacts to the app's lifecycle; one per running game, fed on the game thread between frames.
class AppLifecycle {
public:
    virtual ~AppLifecycle() = default;
    // Called once per event, in the order the system sent them.
    virtual void handle(AppEvent event) = 0;
};

}  // namespace zf
