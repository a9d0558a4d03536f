/*
 * Runs a layered state machine for one object. setDefinition builds the parameters and one
 * LayerState per layer; setters then change parameters, and advance moves each layer's time on,
 * asks pickTransition for a way out of layers that are not blending, and passes the choice to
 * enterState. State time is kept here, apart from the ClipPlayer's own clip time: showClip only
 * tells the player which clip to fade to. layers_ and fullHashes_ are indexed like the layers of
 * def_, so they are rebuilt together whenever it changes.
 */
#include "platform/anim/animation_state_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_library.h"
#include "platform/anim/clip_player.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {

void AnimationStateMachine::describe(ClassBuilder<AnimationStateMachine>& b) {
    b.field("controller", &AnimationStateMachine::controller)
        .field("speed", &AnimationStateMachine::speed)
        .field("applyRootMotion", &AnimationStateMachine::applyRootMotion);
}

void AnimationStateMachine::onCreated() {
    // A definition already set in code wins over the controller name.
    if (def_ || controller.empty()) return;
    const AnimationLibrary* library = engine().find<AnimationLibrary>();
    auto machine = library ? library->findStateMachine(controller) : nullptr;
    if (!machine) {
        log::error("AnimationStateMachine on '" + object().name() + "': unknown state machine '" + controller + "'" +
                   (library ? "" : " (the engine has no AnimationLibrary)"));
        return;
    }
    setDefinition(std::move(machine));
}

void AnimationStateMachine::beforeFirstFrame() {
    if (!def_) return;
    // Shown in layer order with no blend, so where two layers' clips share a player layer, the
    // later one stops the earlier.
    for (std::size_t li = 0; li < layers_.size(); ++li)
        if (layers_[li].state >= 0) showClip(def_->layers[li].states[static_cast<std::size_t>(layers_[li].state)], 0.0f);
}

void AnimationStateMachine::afterEveryFrame() { advance(clock().frameTime()); }

void AnimationStateMachine::setDefinition(std::shared_ptr<const StateMachineDef> definition) {
    def_ = std::move(definition);
    params_.clear();
    layers_.clear();
    fullHashes_.clear();
    // With a null definition the machine stays empty: parameters read 0 or false, and advance only
    // clears the last root motion.
    if (!def_) return;
    for (const auto& p : def_->parameters) params_.push_back({p.name, p.type, p.defaultValue, 0.0f});
    for (const auto& layer : def_->layers) {
        LayerState ls;
        // The first state stands in when no name matches defaultState. -1 marks a layer without
        // states, which advance skips.
        ls.state = layer.states.empty() ? -1 : 0;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == layer.defaultState) ls.state = static_cast<int>(i);
        layers_.push_back(ls);
        // Hashed once here, so that info does not have to join layer and state names on every
        // query.
        std::vector<std::uint32_t> hashes;
        for (const auto& st : layer.states) hashes.push_back(stateHash(layer.name + "." + st.name));
        fullHashes_.push_back(std::move(hashes));
    }
}

AnimationStateMachine::Param* AnimationStateMachine::param(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimationStateMachine::Param* AnimationStateMachine::param(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AnimationStateMachine::hasParameter(std::string_view name) const { return param(name) != nullptr; }

void AnimationStateMachine::setBool(std::string_view name, bool value) {
    // Bools are stored as 1 or 0 in the same float as other parameters, which lets conditionsHold
    // read any parameter without looking at its type.
    if (Param* p = param(name); p && p->type == ParameterType::Bool) p->value = value ? 1.0f : 0.0f;
}

bool AnimationStateMachine::getBool(std::string_view name) const {
    const Param* p = param(name);
    return p && p->type == ParameterType::Bool && p->value != 0.0f;
}

void AnimationStateMachine::setFloat(std::string_view name, float value) {
    if (Param* p = param(name); p && p->type == ParameterType::Float) {
        p->value = value;
        // A later damped call then starts from rest instead of carrying on with the old motion.
        p->velocity = 0.0f;
    }
}

void AnimationStateMachine::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param* p = param(name);
    if (!p || p->type != ParameterType::Float) return;
    if (dampTime <= 0.0f) {
        setFloat(name, value);
        return;
    }
    // No time has passed, so both value and velocity stay as they are.
    if (deltaTime <= 0.0f) return;
    // A critically damped spring, integrated exactly enough (a Padé fit of the exponential)
    // that 30 and 60 steps a second follow the same curve.
    const float omega = 2.0f / dampTime;
    // For example, from rest at 0 toward 1 with dampTime 0.2 and deltaTime 0.1: omega is 10, x is
    // 1, decay is 1 / 2.715 = 0.368, change and temp are both -1, so the value becomes 1 - 2 *
    // 0.368 = 0.26 and the velocity 3.68, which the next call continues from.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p->value - value;
    const float temp = (p->velocity + omega * change) * deltaTime;
    p->velocity = (p->velocity - omega * temp) * decay;
    p->value = value + (change + temp) * decay;
}

float AnimationStateMachine::getFloat(std::string_view name) const {
    const Param* p = param(name);
    return p && p->type == ParameterType::Float ? p->value : 0.0f;
}

int AnimationStateMachine::stateIndex(int layerIndex, std::string_view name) const {
    if (!def_ || layerIndex < 0 || layerIndex >= static_cast<int>(def_->layers.size())) return -1;
    const auto& states = def_->layers[static_cast<std::size_t>(layerIndex)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimStateInfo AnimationStateMachine::info(int layerIndex, int state, float time) const {
    AnimStateInfo out;
    // Returning the default result leaves valid false, which is how callers tell that there is no
    // such layer or state.
    if (!def_ || layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size()) || state < 0) return out;
    const auto li = static_cast<std::size_t>(layerIndex);
    const auto& st = def_->layers[li].states[static_cast<std::size_t>(state)];
    out.fullPathHash = fullHashes_[li][static_cast<std::size_t>(state)];
    out.nameHash = stateHash(st.name);
    out.name = st.name;
    out.length = st.length;
    // Counted in lengths and not wrapped: 3 seconds into a 2 second state gives 1.5, looping or
    // not.
    out.normalizedTime = time / st.length;
    out.loop = st.loop;
    out.valid = true;
    return out;
}

AnimStateInfo AnimationStateMachine::currentState(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    return info(layer, l.state, l.time);
}

AnimStateInfo AnimationStateMachine::nextState(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    return l.next < 0 ? AnimStateInfo{} : info(layer, l.next, l.nextTime);
}

bool AnimationStateMachine::isInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

void AnimationStateMachine::playState(std::string_view stateName, int layer, float normalizedTime) {
    int idx = stateIndex(layer, stateName);
    if (idx < 0) return;
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const auto& st = def_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(idx)];
    l.state = idx;
    // The argument is in lengths, the stored time in seconds: 0.5 of a 2 second state is 1 second.
    l.time = normalizedTime * st.length;
    // Drops a running blend; otherwise advance would finish it and replace the state chosen here.
    l.next = -1;
    showClip(st, 0.0f);
}

bool AnimationStateMachine::conditionsHold(const StateMachineDef::Transition& t) const {
    // Every condition must hold, so an empty list always passes. An unknown parameter counts as 0,
    // which satisfies IfNot, and Less with a positive threshold. Greater and Less are strict: a
    // value equal to the threshold fails both.
    for (const auto& c : t.conditions) {
        const Param* p = param(c.parameter);
        const float v = p ? p->value : 0.0f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::If: ok = v != 0.0f; break;
            case ConditionMode::IfNot: ok = v == 0.0f; break;
        }
        if (!ok) return false;
    }
    return true;
}

const StateMachineDef::Transition* AnimationStateMachine::pickTransition(int layerIndex, float before,
                                                                          float after) const {
    const auto& layer = def_->layers[static_cast<std::size_t>(layerIndex)];
    const int cur = layers_[static_cast<std::size_t>(layerIndex)].state;
    const auto& st = layer.states[static_cast<std::size_t>(cur)];
    // Times are in state lengths. With a looping state and exitTime 0.75, a step from 1.7 to 1.8
    // opens the exit, as floor(1.05) = 1 exceeds floor(0.95) = 0; the step from 1.8 to 1.9 gives 1
    // and 1 and does not. If the conditions fail on the step that passes the exit time, the
    // transition waits for the next round.
    auto exitReached = [&](const StateMachineDef::Transition& t) {
        if (!t.hasExitTime) return true;
        // A looping state offers an exit time below 1 once per round, as the time passes it;
        // otherwise the exit stays open once reached.
        if (st.loop && t.exitTime < 1.0f) return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
        return after >= t.exitTime;
    };
    // Transitions from any state are tried before the state's own, and within each list the first
    // match wins, so the order in the definition is the priority.
    for (const auto& t : layer.fromAnyState) {
        // Never from a state into itself: the transition would restart it every frame.
        if (stateIndex(layerIndex, t.to) == cur) continue;
        if (exitReached(t) && conditionsHold(t)) return &t;
    }
    for (const auto& t : st.transitions)
        if (exitReached(t) && conditionsHold(t)) return &t;
    return nullptr;
}

void AnimationStateMachine::showClip(const StateMachineDef::State& state, float blendSeconds) {
    // A state without a clip leaves the player showing whatever it showed before.
    if (state.clip.empty()) return;
    if (ClipPlayer* player = object().get<ClipPlayer>()) player->crossFade(state.clip, blendSeconds);
}

// A blend of zero or less switches at once. Otherwise the source stays the current state and the
// target runs beside it as next, until advance sees the blend complete. Either way the target
// starts at time 0.
void AnimationStateMachine::enterState(int layerIndex, int target, float blendSeconds) {
    LayerState& l = layers_[static_cast<std::size_t>(layerIndex)];
    const auto& st = def_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(target)];
    if (blendSeconds <= 0.0f) {
        l.state = target;
        l.time = 0.0f;
        l.next = -1;
    } else {
        l.next = target;
        l.nextTime = 0.0f;
        l.blend = 0.0f;
        l.blendLength = blendSeconds;
    }
    showClip(st, blendSeconds);
}

void AnimationStateMachine::advance(float seconds) {
    // Cleared first, so that every early return below reports no motion for this advance.
    lastRootMotion_ = Vec3(0.0f);
    if (!def_) return;
    // Negative time or speed counts as 0, so states never run backwards.
    const float dt = std::max(seconds, 0.0f) * std::max(speed, 0.0f);
    float rootSpeed = 0.0f;  // units along forward covered this advance
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerState& l = layers_[li];
        if (l.state < 0) continue;
        const auto& states = def_->layers[li].states;
        const auto& st = states[static_cast<std::size_t>(l.state)];
        // Progress before and after the step is kept in lengths, as pickTransition needs both ends
        // to see whether an exit time was passed between them.
        const float before = l.time / st.length;
        l.time += dt * st.speed;
        const float after = l.time / st.length;
        if (l.next >= 0) {
            const auto& nst = states[static_cast<std::size_t>(l.next)];
            l.nextTime += dt * nst.speed;
            // The blend runs on the machine's time, not scaled by the speed of either state.
            l.blend += dt;
            const float w = std::min(1.0f, l.blend / l.blendLength);
            // Root motion is mixed by blend weight. With dt 0.05, blend 0.05 of 0.2, and a change
            // from 0 to 4 units a second at state speed 1, w is 0.25 and this step adds 0.05 *
            // 0.25 * 4 = 0.05 units.
            rootSpeed += dt * ((1.0f - w) * st.rootMotion * st.speed + w * nst.rootMotion * nst.speed);
            if (w >= 1.0f) {
                l.state = l.next;
                // The target keeps the time it gathered during the blend, so its progress does not
                // jump back when it takes over.
                l.time = l.nextTime;
                l.next = -1;
            }
            // A blending layer picks no transition, so a blend is not interrupted by conditions;
            // the new state's transitions are first tried on the next advance.
            continue;
        }
        rootSpeed += dt * st.rootMotion * st.speed;
        // Checked after the motion is added, so this step still counts wholly for the old state.
        if (const auto* t = pickTransition(static_cast<int>(li), before, after))
            enterState(static_cast<int>(li), stateIndex(static_cast<int>(li), t->to), t->duration);
    }
    // Without net motion neither the handler nor the object's position is touched.
    if (rootSpeed == 0.0f) return;
    // The layers' distances add up to one length along the object's current forward direction.
    lastRootMotion_ = object().forward() * rootSpeed;
    if (!applyRootMotion) return;
    if (rootHandler_.fn) rootHandler_.fn(lastRootMotion_);
    else object().setPosition(object().position() + lastRootMotion_);
}

}  // namespace zf
