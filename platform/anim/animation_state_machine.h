#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/state_hash.h"
#include "platform/anim/state_machine_def.h"
#include "platform/core/class_info.h"

namespace zf {

// Where one layer of a state machine is.
struct AnimStateInfo {
    std::uint32_t fullPathHash = 0;  // stateHash("Layer Name.State Name")
    std::uint32_t nameHash = 0;      // stateHash("State Name")
    std::string name;
    float normalizedTime = 0.0f;     // 1 per length played; keeps growing when looping
    float length = 0.0f;             // seconds at speed 1
    bool loop = false;
    bool valid = false;              // false when there is no such layer (or state)

    // Whether this is the state of that (short) name.
    bool isName(std::string_view stateName) const { return nameHash == stateHash(stateName); }
};

// An animator: states by layer, bool and float parameters, transitions on parameter conditions
// (with an optional exit time), playback speed, and root motion per state applied to its object.
// The definition comes from the AnimationLibrary (field "controller") or setDefinition. Names of
// parameters or states it does not know are ignored (reads answer 0 / false).
class AnimationStateMachine : public ComponentOf<AnimationStateMachine> {
public:
    static constexpr const char* kClassName = "AnimationStateMachine";
    static void describe(ClassBuilder<AnimationStateMachine>& b);

    // --- fields (scene files) ----------------------------------------------------------------
    std::string controller;       // name of a state machine in the AnimationLibrary
    float speed = 1.0f;           // playback speed of every layer (negative taken as 0)
    bool applyRootMotion = true;  // move the object by the states' root motion

    // Loads `controller` from the engine's AnimationLibrary (an unknown name logs one error).
    void onCreated() override;
    // Shows each layer's state on a ClipPlayer of the same object, now that every sibling exists.
    void beforeFirstFrame() override;
    // Advances by the frame time after every frame step, so parameters set in a frame step
    // take effect the same frame.
    void afterEveryFrame() override;

    // Starts over from each layer's default state with the definition's parameter defaults.
    void setDefinition(std::shared_ptr<const StateMachineDef> definition);
    // The definition in use, or null.
    const StateMachineDef* definition() const { return def_.get(); }

    // --- parameters --------------------------------------------------------------------------
    // Sets or reads a parameter of that type; another type's parameter of the name is left alone.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Sets at once (and stops any damping motion).
    void setFloat(std::string_view name, float value);
    // Moves the parameter toward `value` with critically damped smoothing: about `dampTime`
    // seconds to get there, and nearly the same path at any frame rate. dampTime <= 0 sets it.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    // Whether the definition has a parameter of that name.
    bool hasParameter(std::string_view name) const;

    // Playback speed of every layer; negative taken as 0.
    void setSpeed(float s) { speed = s < 0.0f ? 0.0f : s; }

    // --- states ------------------------------------------------------------------------------
    // The state a layer is in (the source state while a transition runs).
    AnimStateInfo currentState(int layer = 0) const;
    // The destination of the running transition (valid only while one runs).
    AnimStateInfo nextState(int layer = 0) const;
    // Whether a layer is blending into another state.
    bool isInTransition(int layer = 0) const;
    // Jumps a layer into a state at once (no blend); an unknown state is ignored.
    void playState(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // Root motion of the last advance, in world units (what was applied, or would have been).
    Vec3 lastRootMotion() const { return lastRootMotion_; }
    // Routes root motion elsewhere (a character mover, a body) instead of translating the object.
    // A copy (a spawned template) starts without one: the handler belongs to the original.
    void setRootMotionHandler(std::function<void(Vec3 worldDelta)> handler) { rootHandler_.fn = std::move(handler); }

    // Runs transitions and moves time on by `seconds` (times speed), then applies root motion.
    void advance(float seconds);

private:
    struct Param {
        std::string name;
        ParameterType type;
        float value = 0.0f;
        float velocity = 0.0f;  // for damped floats
    };
    struct LayerState {
        int state = -1;
        float time = 0.0f;        // seconds into the state (scaled by its speed)
        int next = -1;            // destination while transitioning
        float nextTime = 0.0f;
        float blend = 0.0f;       // seconds into the transition
        float blendLength = 0.0f;
    };

    Param* param(std::string_view name);
    const Param* param(std::string_view name) const;
    bool conditionsHold(const StateMachineDef::Transition& t) const;
    const StateMachineDef::Transition* pickTransition(int layerIndex, float before, float after) const;
    void enterState(int layerIndex, int stateIndex, float blendSeconds);
    void showClip(const StateMachineDef::State& state, float blendSeconds);
    AnimStateInfo info(int layerIndex, int stateIndex, float time) const;
    int stateIndex(int layerIndex, std::string_view name) const;

    std::shared_ptr<const StateMachineDef> def_;
    std::vector<Param> params_;
    std::vector<LayerState> layers_;
    std::vector<std::vector<std::uint32_t>> fullHashes_;  // per layer, per state
    Vec3 lastRootMotion_{0.0f};
    // Copies empty, so a spawned copy never drives the original's mover.
    struct Handler {
        std::function<void(Vec3)> fn;
        Handler() = default;
        Handler(const Handler&) {}
        Handler& operator=(const Handler&) {
            fn = nullptr;
            return *this;
        }
    };
    Handler rootHandler_;
};

}  // namespace zf
