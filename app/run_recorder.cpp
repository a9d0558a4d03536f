/*
 * Builds a timeline text in memory by comparing the input's pending state with what was last
 * written, and reads the seed and the length back from such a text. held_ and axes_ hold the last
 * recorded state, so beforeFrame writes only differences and has to be called for each frame in
 * turn. Call finish before save, or the file has no end line.
 */
#include "app/run_recorder.h"

#include <iomanip>
#include <optional>

#include "platform/core/file_writer.h"
#include "platform/input/input.h"

namespace app {

RunRecorder::RunRecorder(unsigned long long seed, std::vector<std::string> sourceLines) : source_(std::move(sourceLines)) {
    out_ << "# seed " << seed << "\n";
    out_ << "# recorded by zombiefps --record; play back with --input\n";
}

void RunRecorder::line(double time, const std::string& rest) {
    // Seventeen digits give back the very same double, so each event lands on its own frame.
    out_ << std::setprecision(17) << time << " " << rest << "\n";
}

void RunRecorder::beforeFrame(double time, const zf::Input& input) {
    // What was fed since the last frame is still pending: that is what the next frame sees.
    for (const std::string& name : input.buttonNames()) {
        const bool now = input.pendingHeld(name);
        const bool was = held_.contains(name);
        // Down and up again between two frames: the frame still sees the press.
        if (now == was && !now && input.pendingPress(name)) {
            // held_ stays as it is, since the button is up both before and after.
            line(time, "hold " + name);
            line(time, "release " + name);
            continue;
        }
        if (now == was) continue;
        if (now) held_.insert(name);
        else held_.erase(name);
        line(time, std::string(now ? "hold " : "release ") + name);
    }
    for (const std::string& name : input.axisNames()) {
        const float now = input.pendingAxis(name);
        auto it = axes_.find(name);
        // An axis not met before counts as 0, so one resting at 0 writes nothing.
        const float was = it == axes_.end() ? 0.0f : it->second;
        if (now == was) continue;
        axes_[name] = now;
        std::ostringstream v;
        // Nine digits restore a float exactly, and showpoint keeps the decimal point in whole
        // values: 1 becomes 1.00000000.
        v << std::setprecision(9) << std::showpoint << now;
        line(time, "axis " + name + " " + v.str());
    }
}

// Taps have no earlier state to compare with, so passing the same presses twice writes them twice.
void RunRecorder::pointerPresses(double time, const zf::Input& input) {
    for (const zf::PointerPress& p : input.pointerPresses()) {
        std::ostringstream v;
        v << std::setprecision(9) << p.position.x << " " << p.position.y;
        line(time, "tap " + v.str());
    }
}

void RunRecorder::timelineEvent(double time, const zf::TimelineEvent& e) {
    using Verb = zf::TimelineEvent::Verb;
    // Input verbs come back through what the input service saw; the rest is copied as written.
    if (e.verb == Verb::Hold || e.verb == Verb::Release || e.verb == Verb::Axis || e.verb == Verb::Tap) return;
    // Event lines count from 1; an event with no line in source_ is skipped.
    if (e.line < 1 || static_cast<std::size_t>(e.line) > source_.size()) return;
    std::istringstream in(source_[static_cast<std::size_t>(e.line) - 1]);
    std::string when, rest;
    in >> when;
    // The event's own time is dropped for the frame's: "2.51 VERB X", run before the frame at
    // 2.53125, becomes "2.53125 VERB X".
    std::getline(in >> std::ws, rest);
    line(time, rest);
}

void RunRecorder::finish(double time) { out_ << "# end " << std::setprecision(17) << time << "\n"; }

bool RunRecorder::save(const std::filesystem::path& file, std::string& error) const {
    if (zf::writeFileAtomically(file, out_.str(), error)) return true;
    error = "--record: " + error;
    return false;
}

// Reads the first line only, which is where the constructor puts the seed.
std::optional<unsigned long long> recordedSeed(const std::string& text) {
    std::istringstream in(text);
    std::string first;
    if (!std::getline(in, first)) return std::nullopt;
    std::istringstream words(first);
    std::string hash, key;
    unsigned long long seed = 0;
    if (words >> hash >> key >> seed && hash == "#" && key == "seed") return seed;
    return std::nullopt;
}

}  // namespace app

namespace app {

std::optional<double> recordedLength(const std::string& text) {
    std::istringstream in(text);
    std::optional<double> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, key;
        double seconds = 0.0;
        // The search goes on to the end of the text, so the last end line wins.
        if (words >> hash >> key >> seconds && hash == "#" && key == "end") out = seconds;
    }
    return out;
}

}  // namespace app
