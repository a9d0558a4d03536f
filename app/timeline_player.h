#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input_timeline.h"

namespace zf {
class Engine;
class Input;
class SceneObject;
class Scene;
}  // namespace zf

namespace app {

// Plays a scripted timeline into a running game: input events go to the input service, the
// rest (operations, messages, placements) straight to the current scene. Each event runs once,
// before the first frame that begins at or after its time (in seconds since the run began).
class TimelinePlayer {
public:
    // Checks what can be checked before the run (verbs, buttons, axes, component classes, their
    // operations, message names); throws zf::TimelineError naming the line.
    TimelinePlayer(std::vector<zf::TimelineEvent> events, std::string sourceName, zf::Engine& engine, zf::Input& input);

    // Runs every event due at `now`. An event whose target is not in the scene throws
    // zf::TimelineError naming the line.
    void runDue(double now);
    bool finished() const { return next_ >= events_.size(); }
    // Called with each event after it has run (a recorder copies what is not input).
    void setObserver(std::function<void(const zf::TimelineEvent&)> observer) { observer_ = std::move(observer); }

private:
    void run(const zf::TimelineEvent& e);
    std::vector<zf::SceneObject*> targets(const zf::TimelineEvent& e, const std::string& target) const;
    [[noreturn]] void fail(const zf::TimelineEvent& e, const std::string& what) const;

    std::vector<zf::TimelineEvent> events_;
    std::string source_;
    zf::Engine& engine_;
    zf::Input& input_;
    std::size_t next_ = 0;
    std::function<void(const zf::TimelineEvent&)> observer_;
};

}  // namespace app
