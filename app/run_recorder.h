#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/input_timeline.h"

namespace zf {
class Input;
}

namespace app {

// Writes what the player did in a run as a timeline that `--input` plays back: before each
// frame, every named button that went down or up and every axis whose value changed, and the
// pointer presses the frame took, each at the game time the frame began; and, copied from a
// timeline being played, its operations, messages and placements. The first line records the
// seed (`# seed K`), which a replay takes when no --seed is given.
class RunRecorder {
public:
    // `sourceLines` are the lines of the timeline being played (to copy its other verbs), if any.
    RunRecorder(unsigned long long seed, std::vector<std::string> sourceLines = {});

    // Notes what changed in `input` since the last call, for the frame beginning at `time`.
    // Call after the frame's input is fed and before the frame runs.
    void beforeFrame(double time, const zf::Input& input);
    // The pointer presses the frame that began at `time` took (read during or after it).
    void pointerPresses(double time, const zf::Input& input);
    // A played timeline's event that ran before the frame beginning at `time`.
    void timelineEvent(double time, const zf::TimelineEvent& e);

    // Marks the end of the run at `time` (`# end SECONDS`), so a time demo lasts as long.
    void finish(double time);
    // The timeline so far.
    std::string text() const { return out_.str(); }
    // Writes it to `file`; false with `error` set when it cannot.
    bool save(const std::filesystem::path& file, std::string& error) const;

private:
    void line(double time, const std::string& rest);

    std::ostringstream out_;
    std::vector<std::string> source_;
    std::set<std::string> held_;
    std::map<std::string, float> axes_;
};

// The seed a recorded timeline names in its `# seed K` line, if it has one.
std::optional<unsigned long long> recordedSeed(const std::string& timelineText);
// How long the recorded run lasted (its `# end SECONDS` line), or nullopt.
std::optional<double> recordedLength(const std::string& timelineText);

}  // namespace app
