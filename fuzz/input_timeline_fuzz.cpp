// The input timeline reader on any bytes: a TimelineError or events in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/input_timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto events = zf::parseTimeline(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        double last = 0;
        for (const zf::TimelineEvent& e : events) {
            // Every number that came through is finite; times never go back.
            if (!std::isfinite(e.time) || e.time < last || !std::isfinite(e.value)) __builtin_trap();
            last = e.time;
        }
    } catch (const zf::TimelineError&) {
    }
    return 0;
}
