#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/message.h"
#include "platform/input/timeline_error.h"

namespace zf {

// One line of a scripted input file: `SECONDS VERB ARGS`.
struct TimelineEvent {
    enum class Verb { Hold, Release, Axis, Tap, Op, Send, Place, Pref };
    double time = 0.0;
    int line = 0;
    Verb verb = Verb::Hold;
    std::string name;         // button, axis, "Component.operation", the target, or KEY=TYPE:VALUE
    float value = 0.0f;       // axis value
    Vec2 point{0.0f};         // tap position in pixels
    std::optional<int> intArg;  // op argument
    std::string message;      // send: the message name
    MessageArg arg;           // send: the value
    Vec3 position{0.0f};      // place: a point, or the offset from `anchor`
    std::string anchor;       // place @TARGET2
};

// Reads a timeline. Lines are `SECONDS VERB ARGS`; `#` starts a comment; blank lines are skipped.
//   hold NAME | release NAME | axis NAME VALUE | tap X Y | op Component.operation [INT]
// An axis NAME may hold spaces (`axis Mouse X 2.5`).
//   send TARGET MESSAGE [VALUE] | place TARGET X Y Z | place TARGET @TARGET2 [DX DY DZ]
//   pref KEY=int:V|float:V|string:V (the assignment is checked by whoever plays the timeline)
// A VALUE with a dot is a float, digits an integer, anything else a string. Events come back in
// time order (stable for equal times). Throws TimelineError naming the line.
std::vector<TimelineEvent> parseTimeline(const std::string& text, const std::string& sourceName);

}  // namespace zf
