#pragma once
#include <SDL_keycode.h>
#include <SDL_stdinc.h>

#include <set>
#include <string>

#include "platform/render/key_binding_table.h"

namespace zf {

class Input;

// Turns keyboard and mouse events into the input service's named buttons and axes, by the key
// bindings table in force. A name held by two sources (C and left Control both crouch) stays held until
// both are up; opposite keys of one axis (W and S) cancel out.
class KeyboardMouseFeed {
public:
    // A key went down or up. Repeats of a held key change nothing.
    void key(SDL_Keycode key, bool down, Input& input);
    // A mouse button went down or up.
    void mouseButton(Uint8 button, bool down, Input& input);
    // Pointer motion in pixels (y down) and wheel steps, gathered until the next flush.
    void mouseMotion(float dx, float dy) {
        motionX_ += dx;
        motionY_ += dy;
    }
    void mouseWheel(float steps) { wheel_ += steps; }
    // The keyboard controls in force (the usual ones until set).
    void setBindings(KeyBindingTable table) { bindings_ = std::move(table); }
    // The player's look settings: pointer motion times `sensitivity`, up and down swapped when
    // `invert`.
    void setLook(float sensitivity, bool invert) {
        sensitivity_ = sensitivity;
        invert_ = invert;
    }
    // Puts the motion gathered since the last flush into "Mouse X", "Mouse Y" (up positive) and
    // "Mouse ScrollWheel", scaled; with no motion they go back to 0 (and are left alone after
    // that, so scripted values are not overwritten). Call once before each frame.
    void flushMotion(Input& input);
    // Lets go of every key and button (the window lost the focus).
    void releaseAll(Input& input);

private:
    void apply(Input& input);

    std::set<SDL_Keycode> keys_;
    std::set<Uint8> mouse_;
    std::set<std::string> held_;     // names held after the last change
    std::set<std::string> axesUsed_; // axes any held source has pushed
    float motionX_ = 0.0f, motionY_ = 0.0f, wheel_ = 0.0f;
    bool motionSet_ = false;
    KeyBindingTable bindings_;
    float sensitivity_ = 1.0f;
    bool invert_ = false;  // the mouse axes hold a value from the last flush
};

}  // namespace zf
