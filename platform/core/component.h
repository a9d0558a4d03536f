#pragma once
#include <memory>
#include <string_view>

#include "platform/core/message.h"

namespace zf {

class ClassInfo;
class SceneObject;
class Scene;
class Engine;
class Clock;
class Collider;
class Routine;
struct Contact;

// Which hooks a class overrides; the frame loop walks only the lists a class is on.
enum HookBits : unsigned {
    kHookStart = 1u << 0,
    kHookFrame = 1u << 1,
    kHookLateFrame = 1u << 2,
    kHookPhysicsStep = 1u << 3,
    kHookGui = 1u << 4,
};

// The base of every behaviour attached to a scene object. A component is created by its object
// (SceneObject::add) and lives until the object or the component is destroyed.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A copy (a spawned template) keeps the settings and none of the life state: it belongs to
    // no object until it is attached.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The class description (fields, operations, messages) shared by every instance.
    virtual const ClassInfo& classInfo() const = 0;

    // --- hooks: override only what the class needs -------------------------------------------
    // When created: the object exists and is active; sibling components may be missing.
    virtual void onCreated() {}
    // Each time the component becomes enabled and its object active in the scene.
    virtual void onEnabled() {}
    // Each time it stops being enabled and active (also just before destruction).
    virtual void onDisabled() {}
    // Once, before the component's first frame: every component of the scene exists.
    virtual void beforeFirstFrame() {}
    // Every frame while enabled and active.
    virtual void everyFrame() {}
    // Every frame, after every component's frame step.
    virtual void afterEveryFrame() {}
    // Every fixed physics step, after the step's trigger and contact events.
    virtual void everyPhysicsStep() {}
    // Each immediate-mode GUI pass (layout and draw: several a frame).
    virtual void onGuiPass() {}
    // Another collider entered, stayed in (each physics step) or left one of this object's triggers.
    virtual void onEnterTrigger(Collider& /*other*/) {}
    virtual void onStayInTrigger(Collider& /*other*/) {}
    virtual void onLeaveTrigger(Collider& /*other*/) {}
    // Two solid colliders began touching; delivered after the step, both ends alive.
    virtual void onContactBegin(const Contact& /*contact*/) {}
    // Just before the component goes; the object and its siblings still exist.
    virtual void onDestroyed() {}

    // --- state -------------------------------------------------------------------------------
    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    Clock& clock() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the scene, and not destroyed.
    bool isLive() const { return live_; }
    bool isDestroyed() const { return destroyed_; }

    // --- scheduling --------------------------------------------------------------------------
    // Calls the named operation of this component after `delay` seconds of game time.
    // An unknown name is a programming error and throws std::logic_error.
    void callLater(std::string_view operation, double delay);
    // As callLater, then again every `interval` seconds until cancelled or destroyed.
    void callRepeating(std::string_view operation, double delay, double interval);
    // Cancels the pending calls of one operation, or of every operation when the name is empty.
    void cancelCalls(std::string_view operation = {});
    // Starts a timed routine owned by this component: it runs now up to its first wait and ends
    // when the component is destroyed or its object deactivated.
    void startRoutine(Routine routine);

private:
    friend class SceneObject;
    friend class Scene;

    void refreshLive();

    SceneObject* object_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // live_ && started_, kept in one byte for the frame loop's walk.
    bool ticking_ = false;
};

}  // namespace zf
