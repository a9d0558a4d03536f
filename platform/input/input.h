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
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    // --- feeding -----------------------------------------------------------------------------
    void setHeld(std::string_view name, bool down);
    void setAxis(std::string_view name, float value);
    void pressPointer(Vec2 position) { pendingPresses_.push_back({position}); }
    void movePointer(Vec2 position) { pointer_ = position; }
    // Releases every button and centres every axis (a lost window focus, a scene change).
    void releaseAll();

    // Names the game reads: feeding any other name is refused by scripted sources.
    bool knowsButton(std::string_view name) const { return buttons_.contains(std::string(name)); }
    bool knowsAxis(std::string_view name) const { return axes_.contains(std::string(name)); }
    void declareButton(std::string name) { buttons_.insert(std::move(name)); }
    void declareAxis(std::string name) { axes_.insert(std::move(name)); }

    // --- frame observer ----------------------------------------------------------------------
    void frameBegin(Engine& engine) override;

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
    bool cursorLocked_ = false;
};

}  // namespace zf
