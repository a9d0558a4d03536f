/*
 * Checks a scripted timeline against the engine's registry and input service, then plays it event
 * by event. The constructor rejects names and arguments that can be judged without a scene, and
 * run() relies on this when it uses registry lookups without testing them. runDue() walks the list
 * with next_, and run() carries out each due event. Targets in the scene are looked up at that
 * moment, so a missing one is reported during the run. Both stages report through fail(), which
 * throws with the source name and line.
 */
#include "app/timeline_player.h"

#include "app/pref_assignment.h"
#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {

// Scripted taps are fingers of their own, numbered by their line.
constexpr long long kTapFingerBase = 1'000'000'000;

// Names a rejected argument for the error message. Text is what remains once the other kinds are
// ruled out.
std::string describe(const zf::MessageArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return "nothing";
    if (const int* i = std::get_if<int>(&arg)) return "the integer " + std::to_string(*i);
    if (std::holds_alternative<float>(arg)) return "a float";
    return "the text \"" + std::get<std::string>(arg) + "\"";
}

// Splits at the first dot: "Door.Open" gives "Door" and "Open". Without a dot both halves are the
// whole name, because npos + 1 wraps to 0.
std::pair<std::string, std::string> splitOperation(const std::string& name) {
    auto dot = name.find('.');
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

TimelinePlayer::TimelinePlayer(std::vector<zf::TimelineEvent> events, std::string sourceName, zf::Engine& engine,
                               zf::Input& input)
    : events_(std::move(events)), source_(std::move(sourceName)), engine_(engine), input_(input) {
    using Verb = zf::TimelineEvent::Verb;
    const zf::Registry& registry = engine_.registry();
    for (const zf::TimelineEvent& e : events_) {
        switch (e.verb) {
            case Verb::Hold:
            case Verb::Release:
                if (!input_.knowsButton(e.name)) fail(e, "unknown button or key \"" + e.name + "\"");
                break;
            case Verb::Axis:
                if (!input_.knowsAxis(e.name)) fail(e, "unknown axis \"" + e.name + "\"");
                break;
            case Verb::Op: {
                auto [cls, op] = splitOperation(e.name);
                const zf::ClassInfo* info = registry.findClass(cls);
                if (!info) fail(e, "unknown component \"" + cls + "\"");
                const zf::OperationInfo* operation = info->operation(op);
                if (!operation) fail(e, cls + " has no operation \"" + op + "\"");
                // A missing argument passes even where the operation takes an integer; run() then
                // hands it 0.
                if (e.intArg && !operation->takesInt) fail(e, cls + "." + op + " takes no argument");
                break;
            }
            case Verb::Send: {
                const zf::MessageDecl* message = registry.findMessage(e.message);
                if (!message) fail(e, "unknown message \"" + e.message + "\"");
                // Checked here, once, with the line: at send time a wrong value would only be logged
                // by each receiver and the run would go on as if it had worked.
                zf::MessageArg converted;
                const bool given = !std::holds_alternative<std::monostate>(e.arg);
                // A message without a parameter must be given nothing; any other must have an
                // argument that converts to its type. The converted value is dropped, as run()
                // sends the original.
                if (message->arg == zf::ArgType::None ? given : !zf::convertArg(e.arg, message->arg, converted))
                    fail(e, "\"" + e.message + "\" takes " + zf::argTypeName(message->arg) + ", not " + describe(e.arg));
                // A message has a target just as a placement does, so its name goes through the
                // same check.
                [[fallthrough]];
            }
            case Verb::Place:
                // targets() dereferences the class it finds, so an unknown one has to be stopped
                // here. Object names and tags depend on the scene and are left until the event
                // runs.
                if (e.name.starts_with("type:") && !registry.findClass(e.name.substr(5)))
                    fail(e, "unknown component \"" + e.name.substr(5) + "\"");
                if (!e.anchor.empty() && e.anchor.starts_with("type:") && !registry.findClass(e.anchor.substr(5)))
                    fail(e, "unknown component \"" + e.anchor.substr(5) + "\"");
                break;
            case Verb::Tap: break;
            case Verb::Pref:
                try {
                    // Parsed for its errors alone; run() parses the text again when it stores the
                    // value.
                    parsePrefAssignment(e.name, "pref");
                } catch (const std::invalid_argument& bad) {
                    fail(e, bad.what());
                }
                break;
        }
    }
}

void TimelinePlayer::fail(const zf::TimelineEvent& e, const std::string& what) const {
    throw zf::TimelineError(source_ + ":" + std::to_string(e.line) + ": " + what);
}

// Resolves "type:" to the live objects carrying a component, "tag:" to the objects with a tag, and
// anything else to one object by name. The result is never empty, since finding nothing throws;
// Place depends on that when it takes the front one.
std::vector<zf::SceneObject*> TimelinePlayer::targets(const zf::TimelineEvent& e, const std::string& target) const {
    zf::Scene* scene = engine_.scene();
    if (!scene) fail(e, "no scene is running");
    std::vector<zf::SceneObject*> out;
    if (target.starts_with("type:")) {
        const zf::ClassInfo* info = engine_.registry().findClass(target.substr(5));
        for (zf::SceneObject* o : scene->objects())
            if (!o->isDestroyed() && o->getByClass(*info)) out.push_back(o);
        if (out.empty()) fail(e, "no object in scene \"" + scene->name() + "\" carries " + target.substr(5));
    } else if (target.starts_with("tag:")) {
        out = scene->findAllWithTag(target.substr(4));
        if (out.empty()) fail(e, "no active object in scene \"" + scene->name() + "\" is tagged \"" + target.substr(4) + "\"");
    } else {
        zf::SceneObject* o = scene->findAny(target);
        if (!o) fail(e, "no object named \"" + target + "\" in scene \"" + scene->name() + "\"");
        out.push_back(o);
    }
    return out;
}

void TimelinePlayer::runDue(double now) {
    // Stops at the first event not yet due, so the list must be in time order. The small allowance
    // lets an event run on its own frame when the clock falls short of it by rounding.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        // Advanced before the event runs, so one that throws is not repeated by a later call. The
        // observer is not told of it either.
        const zf::TimelineEvent& e = events_[next_++];
        run(e);
        if (observer_) observer_(e);
    }
}

void TimelinePlayer::run(const zf::TimelineEvent& e) {
    using Verb = zf::TimelineEvent::Verb;
    switch (e.verb) {
        case Verb::Hold: input_.setHeld(e.name, true); break;
        case Verb::Release: input_.setHeld(e.name, false); break;
        case Verb::Axis: input_.setAxis(e.name, e.value); break;
        case Verb::Tap: {
            // A finger down and up before the next frame: it presses a GUI button and, for one
            // frame, the on-screen control under it.
            input_.pressPointer(e.point);
            input_.noteDevice(zf::InputDevice::Touch);
            const long long finger = kTapFingerBase + e.line;
            input_.touchMoved(finger, e.point);
            input_.touchLifted(finger);
            break;
        }
        case Verb::Op: {
            // Unlike a message, an operation goes to one component: the first found on an object
            // not destroyed, in the scene's order.
            auto [cls, op] = splitOperation(e.name);
            zf::Scene* scene = engine_.scene();
            const zf::ClassInfo* info = engine_.registry().findClass(cls);
            zf::Component* first = nullptr;
            if (scene)
                for (zf::SceneObject* o : scene->objects())
                    if (zf::Component* c = o->getByClass(*info); c && !o->isDestroyed()) {
                        first = c;
                        break;
                    }
            if (!first) fail(e, "no " + cls + " in scene \"" + (scene ? scene->name() : std::string("?")) + "\"");
            info->operation(op)->call(*first, e.intArg.value_or(0));
            break;
        }
        case Verb::Send: {
            const zf::MessageDecl* message = engine_.registry().findMessage(e.message);
            // The targets are gathered before the first send, so what a receiver does to the scene
            // does not alter the loop's list.
            for (zf::SceneObject* o : targets(e, e.name)) zf::send(*o, *message, e.arg);
            break;
        }
        case Verb::Place: {
            // With an anchor the position is an offset from the first object it matches: an anchor
            // at (10, 0, 5) and a position of (0, 2, 0) give (10, 2, 5). The point is fixed before
            // anything moves, so all targets land on it even if the anchor is one of them.
            zf::Vec3 point = e.position;
            if (!e.anchor.empty()) point += targets(e, e.anchor).front()->position();
            for (zf::SceneObject* o : targets(e, e.name)) o->setPosition(point);
            break;
        }
        case Verb::Pref: {
            // Stored, not saved: the way a component signals through the store at that moment.
            storePref(engine_.get<zf::PreferencesStore>(), parsePrefAssignment(e.name, "pref"));
            break;
        }
    }
}

}  // namespace app
