/*
 * Gives the core tests components whose activity can be checked afterwards. A Spy adds a line to
 * one shared journal for each hook, operation or message it gets, so a test can compare the order
 * across several objects. Counter has just the frame hook and keeps a number instead.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/core/scene_object.h"

namespace zf::test {

// Every hook a Spy sees, as "name:hook", in order.
inline std::vector<std::string>& journal() {
    // A static in an inline function is a single object for the whole program, so all test files
    // share this list and have to clear it themselves.
    static std::vector<std::string> lines;
    return lines;
}

// The argument type must agree with the receiver bound in describe(): a float for Ping, nothing
// for Hello.
inline constexpr MessageDecl kPing{"Ping", ArgType::Float};
inline constexpr MessageDecl kHello{"Hello", ArgType::None};

class Spy : public ComponentOf<Spy> {
public:
    static constexpr const char* kClassName = "Spy";
    static void describe(ClassBuilder<Spy>& b) {
        b.field("label", &Spy::label)
            .field("friend", &Spy::buddy)
            .field("other", &Spy::other)
            .operation("Tick", &Spy::Tick)
            .receive(kPing, &Spy::Ping)
            .receive(kHello, &Spy::Hello);
    }

    std::string label = "spy";
    Ref<SceneObject> buddy;
    Ref<Spy> other;
    float pinged = 0.0f;
    int ticks = 0;

    // Uses the label as it is at the time of the call, so hooks that run before a test sets it are
    // noted under "spy".
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void beforeFirstFrame() override { note("start"); }
    void everyFrame() override { note("frame"); }
    void afterEveryFrame() override { note("late"); }
    void everyPhysicsStep() override { note("physics"); }
    // Runs twice per frame, first for layout and then for drawing, and the phase tells the two
    // lines apart.
    void onGuiPass() override { note(engine().guiPhase() == GuiPhase::Layout ? "gui-layout" : "gui-draw"); }
    void onDestroyed() override { note("destroyed"); }
    void Tick() {
        ++ticks;
        note("tick");
    }
    void Ping(float v) {
        pinged += v;
        note("ping");
    }
    void Hello() { note("hello"); }
};

// A component that only counts frames: no other hooks.
class Counter : public ComponentOf<Counter> {
public:
    static constexpr const char* kClassName = "Counter";
    static void describe(ClassBuilder<Counter>&) {}
    int frames = 0;
    void everyFrame() override { ++frames; }
};

}  // namespace zf::test
