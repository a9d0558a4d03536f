/*
 * Turns the JSON text of an animation file into clips and an optional state machine, and stops at
 * the first problem with an AnimationFileError. The text is parsed whole, then walked through
 * Node, which pairs each value with its path so that errors can name the place. Each object is
 * checked for unknown keys or read as a map of part names before its values are used. The results
 * are copies, so nothing returned refers to the parsed document.
 */
#include "platform/anim/animation_file_reader.h"

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/anim/animation_file_error.h"
#include "platform/core/json_error.h"
#include "platform/core/json_reader.h"

namespace zf {

namespace {

using nlohmann::json;

// A place in the document, for reading values with errors that say where they went wrong.
class Node {
public:
    // Keeps references to the value and the source name, so the document and the source string
    // must outlive every Node made from them. Only the path is owned.
    Node(const json& j, std::string path, const std::string& source) : j_(j), path_(std::move(path)), source_(source) {}

    [[noreturn]] void fail(const std::string& what) const {
        // The root has an empty path and is printed as "/"; a nested value gives a place such as
        // "/clips/0/length".
        throw AnimationFileError(source_ + ": at " + (path_.empty() ? "/" : path_) + ": " + what);
    }
    const json& raw() const { return j_; }
    const std::string& path() const { return path_; }

    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    Node operator[](const char* key) const {
        if (!j_.is_object()) fail("expected an object");
        // Reported at the parent's path, since the missing value has no place of its own.
        if (!j_.contains(key)) fail(std::string("missing \"") + key + "\"");
        return {j_.at(key), path_ + "/" + key, source_};
    }
    Node at(std::size_t i) const { return {j_.at(i), path_ + "/" + std::to_string(i), source_}; }
    std::size_t size() const { return j_.size(); }

    // Refuses keys outside the list, so a misspelt optional key is an error instead of silently
    // giving the default. Missing keys are not noticed here; operator[] reports those when they
    // are read.
    void expectObject(std::initializer_list<const char*> allowed) const {
        if (!j_.is_object()) fail("expected an object, found " + std::string(j_.type_name()));
        for (const auto& [key, value] : j_.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) fail("unknown key \"" + key + "\"");
        }
    }
    void expectArray() const {
        if (!j_.is_array()) fail("expected an array, found " + std::string(j_.type_name()));
    }
    std::string text() const {
        if (!j_.is_string()) fail("expected a string, found " + std::string(j_.type_name()));
        return j_.get<std::string>();
    }
    float number() const {
        // Whole numbers pass as well, so a file may write 1 for 1.0.
        if (!j_.is_number()) fail("expected a number, found " + std::string(j_.type_name()));
        return j_.get<float>();
    }
    bool flag() const {
        if (!j_.is_boolean()) fail("expected true or false, found " + std::string(j_.type_name()));
        return j_.get<bool>();
    }
    int integer() const {
        // Goes by how the number is written: 2 is accepted, while 2.0 is a floating-point value in
        // JSON and is refused.
        if (!j_.is_number_integer()) fail("expected a whole number, found " + std::string(j_.type_name()));
        return j_.get<int>();
    }

    // The fallback of these four readers stands in for an absent key only; a key that is present
    // with the wrong type, null included, still fails.
    std::string text(const char* key, std::string fallback) const { return has(key) ? (*this)[key].text() : fallback; }
    float number(const char* key, float fallback) const { return has(key) ? (*this)[key].number() : fallback; }
    bool flag(const char* key, bool fallback) const { return has(key) ? (*this)[key].flag() : fallback; }
    int integer(const char* key, int fallback) const { return has(key) ? (*this)[key].integer() : fallback; }

private:
    const json& j_;
    std::string path_;
    const std::string& source_;
};

WrapMode readWrap(const Node& n) {
    std::string w = n.text();
    if (w == "once") return WrapMode::Once;
    if (w == "loop") return WrapMode::Loop;
    if (w == "clamp") return WrapMode::Clamp;
    // No return follows because fail() is declared as not returning.
    n.fail("expected \"once\", \"loop\" or \"clamp\", found \"" + w + "\"");
}

std::vector<Keyframe> readKeys(const Node& n, float length) {
    n.expectArray();
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < n.size(); ++i) {
        Node k = n.at(i);
        if (!k.raw().is_array() || k.size() != 4) k.fail("expected a keyframe [time, x, y, z]");
        Keyframe key{k.at(0).number(), Vec3(k.at(1).number(), k.at(2).number(), k.at(3).number())};
        // The margin forgives rounding in the file: for a length of 1, a last key at 1.00005
        // passes and one at 1.001 fails.
        if (key.time < 0.0f || key.time > length + 1e-4f)
            k.at(0).fail("keyframe time " + std::to_string(key.time) + " is outside the clip's 0.." + std::to_string(length));
        // Equal times are refused too. sampleKeys searches the list by time and divides by the gap
        // between neighbours, so it relies on this order.
        if (!keys.empty() && key.time <= keys.back().time)
            k.at(0).fail("keyframe times must rise (" + std::to_string(key.time) + " follows " +
                      std::to_string(keys.back().time) + ")");
        keys.push_back(key);
    }
    return keys;
}

std::shared_ptr<const AnimationClip> readClip(const Node& n) {
    n.expectObject({"name", "length", "wrap", "speed", "layer", "parts"});
    AnimationClip clip;
    clip.name = n["name"].text();
    if (clip.name.empty()) n["name"].fail("a clip needs a name");
    // Read before the parts, because readKeys checks every key time against it.
    clip.length = n["length"].number();
    if (clip.length <= 0.0f) n["length"].fail("length must be above 0");
    if (n.has("wrap")) clip.wrapMode = readWrap(n["wrap"]);
    clip.speed = n.number("speed", 1.0f);
    if (clip.speed < 0.0f) n["speed"].fail("speed must not be negative");
    clip.layer = n.integer("layer", 0);
    if (n.has("parts")) {
        Node parts = n["parts"];
        if (!parts.raw().is_object()) parts.fail("expected an object of part names");
        // The JSON library keeps object keys sorted, so the tracks come out in order of part name,
        // not in the order of the file.
        for (const auto& [part, value] : parts.raw().items()) {
            (void)value;
            // Looked up again through the node instead of using value, so that errors inside the
            // track carry the part's name in their path.
            Node track = parts[part.c_str()];
            track.expectObject({"rotation", "offset"});
            PartTrack t;
            t.part = part;
            if (track.has("rotation")) t.rotation = readKeys(track["rotation"], clip.length);
            if (track.has("offset")) t.offset = readKeys(track["offset"], clip.length);
            clip.tracks.push_back(std::move(t));
        }
    }
    return std::make_shared<const AnimationClip>(std::move(clip));
}

StateMachineDef::Transition readTransition(const Node& n) {
    n.expectObject({"to", "when", "exitTime", "duration"});
    StateMachineDef::Transition t;
    t.to = n["to"].text();
    if (n.has("exitTime")) {
        // A separate flag, because an exit time of 0 in the file is not the same as having none.
        t.hasExitTime = true;
        t.exitTime = n["exitTime"].number();
    }
    t.duration = n.number("duration", 0.1f);
    // Without this key the transition simply has no conditions.
    if (n.has("when")) {
        Node when = n["when"];
        when.expectArray();
        for (std::size_t i = 0; i < when.size(); ++i) {
            Node c = when.at(i);
            c.expectObject({"param", "mode", "threshold"});
            StateMachineDef::Condition cond;
            cond.parameter = c["param"].text();
            std::string mode = c["mode"].text();
            if (mode == "Greater") cond.mode = ConditionMode::Greater;
            else if (mode == "Less") cond.mode = ConditionMode::Less;
            else if (mode == "If") cond.mode = ConditionMode::If;
            else if (mode == "IfNot") cond.mode = ConditionMode::IfNot;
            else c["mode"].fail("expected Greater, Less, If or IfNot, found \"" + mode + "\"");
            // Optional in every mode, so a Greater or Less condition that leaves it out compares
            // with 0.
            cond.threshold = c.number("threshold", 0.0f);
            t.conditions.push_back(std::move(cond));
        }
    }
    return t;
}

std::vector<StateMachineDef::Transition> readTransitions(const Node& n) {
    n.expectArray();
    std::vector<StateMachineDef::Transition> out;
    for (std::size_t i = 0; i < n.size(); ++i) out.push_back(readTransition(n.at(i)));
    return out;
}

std::shared_ptr<const StateMachineDef> readMachine(const Node& n, const std::string& fallbackName) {
    n.expectObject({"name", "parameters", "layers"});
    auto def = std::make_shared<StateMachineDef>();
    // A machine without a name takes the name of the clip set, which read() passes in.
    def->name = n.text("name", fallbackName);
    if (n.has("parameters")) {
        Node ps = n["parameters"];
        ps.expectArray();
        for (std::size_t i = 0; i < ps.size(); ++i) {
            Node p = ps.at(i);
            p.expectObject({"name", "type", "default"});
            StateMachineDef::Parameter param;
            param.name = p["name"].text();
            std::string type = p["type"].text();
            if (type == "float") {
                param.type = ParameterType::Float;
                param.defaultValue = p.number("default", 0.0f);
            } else if (type == "bool") {
                param.type = ParameterType::Bool;
                // Parameters of both types share one numeric default, so true is stored as 1 and
                // false as 0.
                param.defaultValue = p.flag("default", false) ? 1.0f : 0.0f;
            } else {
                p["type"].fail("expected \"float\" or \"bool\", found \"" + type + "\"");
            }
            def->parameters.push_back(std::move(param));
        }
    }
    Node layers = n["layers"];
    layers.expectArray();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Node l = layers.at(i);
        l.expectObject({"name", "default", "states", "anyState"});
        StateMachineDef::Layer layer;
        layer.name = l.text("name", "Base Layer");
        layer.defaultState = l.text("default", "");
        if (l.has("anyState")) layer.fromAnyState = readTransitions(l["anyState"]);
        // Required, unlike anyState and a state's transitions: a layer without the key fails,
        // though an empty array passes this reader.
        Node states = l["states"];
        states.expectArray();
        for (std::size_t k = 0; k < states.size(); ++k) {
            Node s = states.at(k);
            s.expectObject({"name", "clip", "length", "speed", "loop", "rootMotion", "transitions"});
            StateMachineDef::State st;
            st.name = s["name"].text();
            st.clip = s.text("clip", "");
            st.length = s.number("length", 1.0f);
            st.speed = s.number("speed", 1.0f);
            st.loop = s.flag("loop", true);
            st.rootMotion = s.number("rootMotion", 0.0f);
            if (s.has("transitions")) st.transitions = readTransitions(s["transitions"]);
            layer.states.push_back(std::move(st));
        }
        def->layers.push_back(std::move(layer));
    }
    try {
        // Runs after all layers are read, so the checks see the complete definition. Their
        // exception carries no file or path, so it is rethrown as a failure at the state machine's
        // node.
        def->validate();
    } catch (const std::invalid_argument& e) {
        n.fail(e.what());
    }
    return def;
}

}  // namespace

AnimationFile AnimationFileReader::read(std::string_view text, const std::string& source) {
    json doc;
    try {
        // Syntax errors are rebuilt in the form Node::fail uses, so callers meet one exception
        // type and one message layout for both kinds of problem.
        doc = parseJsonText(text, source);
    } catch (const JsonError& e) {
        throw AnimationFileError(source + ": at " + (e.place().empty() ? "/" : e.place()) + ": " + e.problem());
    }
    Node root(doc, "", source);
    root.expectObject({"clipSet", "clips", "stateMachine"});
    AnimationFile file;
    // A file without clipSet is named after itself: "anims/hero.json" gives "hero".
    file.setName = root.text("clipSet", std::filesystem::path(source).stem().string());
    if (root.has("clips")) {
        Node clips = root["clips"];
        clips.expectArray();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            auto clip = readClip(clips.at(i));
            // Compared with the clips already accepted, so the error points at the later of two
            // equal names.
            for (const auto& other : file.clips)
                if (other->name == clip->name) clips.at(i)["name"].fail("a second clip named \"" + clip->name + "\"");
            file.clips.push_back(std::move(clip));
        }
    }
    // Comes after setName is settled, since that is the machine's fallback name. Without the key,
    // file.machine keeps its initial value.
    if (root.has("stateMachine")) file.machine = readMachine(root["stateMachine"], file.setName);
    return file;
}

}  // namespace zf
