#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace zf {

// A press of the pointer (a tap on a touch screen, a mouse click) at screen pixels, origin top left.
struct PointerPress {
    Vec2 position;
};

// A finger on the screen as one frame sees it, in screen pixels (origin top left).
struct TouchPoint {
    long long id = 0;
    Vec2 position{0.0f};
    // Where it was when the previous frame began (its start position on its first frame).
    Vec2 previous{0.0f};
    // Went down since the previous frame began.
    bool began = false;
    // Lifted since the previous frame began: this is its last frame.
    bool ended = false;
};

// How the pointer is held: free, kept inside the window, or hidden and reporting motion only.
enum class CursorLock { None, Confined, Locked };

// The kind of device the player last used (None until one is used).
enum class InputDevice { None, Keyboard, Mouse, Gamepad, Touch };

// Whether the on-screen touch controls belong on the screen: after a touch, and before any input
// only on a device whose screen is its first input (a phone); keyboard, mouse or gamepad input
// takes them away again.
bool touchControlsShown(InputDevice lastUsed, bool touchScreenFirst);

// Named axes, buttons and keys as the game reads them, fed by whichever sources are attached
// (scripted timelines, keyboard and mouse, gamepad, the on-screen touch controls). A change fed
// between frames becomes visible when the next frame begins, so a whole frame sees one state.
class Input : public FrameObserver {
public:
    Input();

    // --- reading -----------------------------------------------------------------------------
    // The axis moved smoothly toward its raw value (about 3 units a second), in [-1, 1]
    // for digital sources. Mouse axes are deltas and are never smoothed.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    // Held now / went down this frame / went up this frame. Buttons and keys share names
    // ("Jump", "Fire1", "P", "Escape").
    bool held(std::string_view name) const;
    bool pressed(std::string_view name) const;
    bool released(std::string_view name) const;
    // Presses of the pointer since the last frame began.
    const std::vector<PointerPress>& pointerPresses() const { return presses_; }
    // Where the pointer is now (screen pixels), when a pointing device has reported one.
    std::optional<Vec2> pointerPosition() const { return pointer_; }
    // Fingers on the screen this frame, lifted ones included once (ended set).
    const std::vector<TouchPoint>& touches() const { return touches_; }
    bool cursorLocked() const { return cursorLock_ == CursorLock::Locked; }
    void setCursorLocked(bool locked) { cursorLock_ = locked ? CursorLock::Locked : CursorLock::None; }
    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock mode) { cursorLock_ = mode; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    // The device of the last deliberate input (a key or button going down, a mouse or stick
    // moving, a finger going down), as the sources report it.
    InputDevice lastDevice() const { return lastDevice_; }
    // True on a phone build: the screen is the first input, so the touch controls show at once.
    bool touchScreenFirst() const { return touchScreenFirst_; }
    void setTouchScreenFirst(bool first) { touchScreenFirst_ = first; }
    bool touchControlsWanted() const { return touchControlsShown(lastDevice_, touchScreenFirst_); }

    // --- feeding -----------------------------------------------------------------------------
    void setHeld(std::string_view name, bool down);
    void setAxis(std::string_view name, float value);
    void pressPointer(Vec2 position) { pendingPresses_.push_back({position}); }
    void movePointer(Vec2 position) { pointer_ = position; }
    // A finger went down or moved (by its id), or was lifted; seen from the next frame on. A
    // finger that goes down and up between two frames is still seen for one frame.
    void touchMoved(long long id, Vec2 position);
    void touchLifted(long long id);
    // A source saw the player use `device`.
    void noteDevice(InputDevice device) { lastDevice_ = device; }
    // Releases every button and centres every axis (a lost window focus, a scene change).
    void releaseAll();

    // Names the game reads: feeding any other name is refused by scripted sources.
    bool knowsButton(std::string_view name) const { return buttons_.contains(std::string(name)); }
    bool knowsAxis(std::string_view name) const { return axes_.contains(std::string(name)); }
    void declareButton(std::string name) { buttons_.insert(std::move(name)); }
    void declareAxis(std::string name) { axes_.insert(std::move(name)); }
    // Every declared name, in order (a recorder walks them to see what changed).
    const std::set<std::string, std::less<>>& buttonNames() const { return buttons_; }
    const std::set<std::string, std::less<>>& axisNames() const { return axes_; }
    // What has been fed since the last frame began (what the next frame will see): held, went
    // down at least once, and the raw axis value.
    bool pendingHeld(std::string_view name) const;
    bool pendingPress(std::string_view name) const;
    float pendingAxis(std::string_view name) const;

    // --- the on-screen controls --------------------------------------------------------------
    // The touch controls of a scene say when each of them is shown (live) and hidden. In a scene
    // that has them, the player's controls are live only while at least one of them is shown: on
    // a phone they are the only way in, so hiding them (the pause dialog, the game-over and the
    // cleared screens) silences every source of the game's names at once, from the next frame
    // on: keys, mouse, gamepad, timelines. Only names that are not the player's stay live: the
    // pause key P, Escape and Back (which free the pointer and close ads) and Mouse0, which the
    // GUI reads. A scene without touch controls (the menus, the arena) is never silenced.
    void controlShown(const void* control, bool shown);
    bool playerControlsLive() const { return !sceneHasControls_ || !shownControls_.empty(); }

    // --- frame observer ----------------------------------------------------------------------
    void frameBegin(Engine& engine) override;
    void sceneChanged(Engine& engine) override;

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool pendingHeld = false;
        bool pendingPress = false;
        bool pendingRelease = false;
    };
    struct AxisState {
        float raw = 0.0f;
        float smooth = 0.0f;
        float pending = 0.0f;
    };

    std::set<std::string, std::less<>> buttons_;
    std::set<std::string, std::less<>> axes_;
    std::set<std::string, std::less<>> deltaAxes_;
    std::map<std::string, ButtonState, std::less<>> buttonState_;
    std::map<std::string, AxisState, std::less<>> axisState_;
    std::vector<PointerPress> presses_, pendingPresses_;
    std::optional<Vec2> pointer_;
    struct PendingTouch {
        Vec2 position{0.0f};
        Vec2 seen{0.0f};  // position as the last frame saw it
        bool fresh = true;
        bool lifted = false;
    };
    std::map<long long, PendingTouch> pendingTouches_;
    std::vector<TouchPoint> touches_;
    CursorLock cursorLock_ = CursorLock::None;
    bool cursorVisible_ = true;
    std::set<const void*> shownControls_;
    bool sceneHasControls_ = false;
    InputDevice lastDevice_ = InputDevice::None;
#if defined(__ANDROID__)
    bool touchScreenFirst_ = true;
#else
    bool touchScreenFirst_ = false;
#endif
};

}  // namespace zf
