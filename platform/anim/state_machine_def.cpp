/*
 * Checks that a state machine definition is consistent and finds its parameters by name.
 * validate() goes layer by layer, taking the any-state transitions first and then each state with
 * its own, and throws at the first problem, so one call reports one problem. The message prefix
 * grows on the way down, from machine to layer to transition.
 */
#include "platform/anim/state_machine_def.h"

#include <stdexcept>
#include <string>

namespace zf {

namespace {

const char* modeName(ConditionMode m) {
    switch (m) {
        case ConditionMode::Greater: return "Greater";
        case ConditionMode::Less: return "Less";
        case ConditionMode::If: return "If";
        case ConditionMode::IfNot: return "IfNot";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the error
    // text stays printable.
    return "?";
}

}  // namespace

// Linear search: with duplicate names the first one wins. The result points into the parameters
// vector, so adding or removing entries can invalidate it.
const StateMachineDef::Parameter* StateMachineDef::parameter(std::string_view parameterName) const {
    for (const Parameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

void StateMachineDef::validate() const {
    const std::string where = "state machine '" + name + "'";
    if (layers.empty()) throw std::invalid_argument(where + ": no layers");
    for (const Layer& layer : layers) {
        const std::string lw = where + ", layer '" + layer.name + "'";
        if (layer.states.empty()) throw std::invalid_argument(lw + ": no states");
        auto hasState = [&](const std::string& s) {
            for (const State& st : layer.states)
                if (st.name == s) return true;
            return false;
        };
        // An empty default means the first state, which exists because a layer without states was
        // refused above.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            throw std::invalid_argument(lw + ": default state '" + layer.defaultState + "' is not one of its states");
        auto checkTransition = [&](const Transition& t, const std::string& from) {
            const std::string tw = lw + ", transition from " + from + " to '" + t.to + "'";
            if (!hasState(t.to)) throw std::invalid_argument(tw + ": no such state");
            for (const Condition& c : t.conditions) {
                const Parameter* p = parameter(c.parameter);
                if (!p) throw std::invalid_argument(tw + ": unknown parameter '" + c.parameter + "'");
                bool wantsBool = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                // Both sides must agree: If on a Float gives true against false and throws, while
                // Greater on a Float gives false on both and passes.
                if (wantsBool != (p->type == ParameterType::Bool))
                    throw std::invalid_argument(tw + ": condition " + modeName(c.mode) + " does not fit " +
                                                (p->type == ParameterType::Bool ? "bool" : "float") +
                                                " parameter '" + c.parameter + "'");
            }
            if (t.duration < 0.0f) throw std::invalid_argument(tw + ": negative duration");
        };
        for (const Transition& t : layer.fromAnyState) checkTransition(t, "any state");
        for (const State& st : layer.states) {
            if (st.length <= 0.0f)
                throw std::invalid_argument(lw + ", state '" + st.name + "': length must be above 0");
            for (const Transition& t : st.transitions) checkTransition(t, "'" + st.name + "'");
        }
    }
}

}  // namespace zf
