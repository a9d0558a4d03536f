#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zf {

// How a transition condition reads its parameter: a float above or below the threshold, or a
// bool set or clear.
enum class ConditionMode { Greater, Less, If, IfNot };

enum class ParameterType { Float, Bool };

// The data of one animation state machine (an animator's controller), shared by every
// AnimationStateMachine that uses it. Made in code or read from a file in content/anims/.
struct StateMachineDef {
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;  // bools: non-zero is set
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string to;  // a state of the same layer
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1.0f;   // normalized time of the source state
        float duration = 0.1f;   // seconds of blending into the destination
    };
    struct State {
        std::string name;
        std::string clip;        // a ClipPlayer clip on the same object shown in this state ("" none)
        float length = 1.0f;     // seconds at speed 1
        float speed = 1.0f;
        bool loop = true;
        float rootMotion = 0.0f;  // units per second along the object's forward
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name = "Base Layer";
        std::string defaultState;  // "" means the first state
        std::vector<State> states;
        std::vector<Transition> fromAnyState;  // checked before the current state's own
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Throws std::invalid_argument naming the first state, transition or parameter that refers
    // to something missing (or a layer without states).
    void validate() const;
    const Parameter* parameter(std::string_view parameterName) const;
};

}  // namespace zf
