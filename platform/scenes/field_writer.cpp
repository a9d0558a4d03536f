/*
 * Converts JSON values into component fields, choosing the check and the stored type by the
 * field's FieldType. writeAll finds each named field in the component's ClassInfo and hands its
 * value to write, which converts it and then stores it through slot or, for component references,
 * through writeRefs. Ids and template names are resolved by FieldTargets, so the objects they name
 * must be findable before the fields are written. Errors leave through ErrorSite::fail, which
 * throws, and the code after a failed check relies on that.
 */
#include "platform/scenes/field_writer.h"

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/class_info.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/scenes/field_targets.h"
#include "platform/scenes/json_support.h"

namespace zf {

namespace {

using nlohmann::json;

// T must be the exact type the field was declared with, since the address is cast with no check;
// the switch in write keeps each FieldType paired with its T.
template <class T>
T& slot(Component& c, const FieldInfo& f) {
    return *static_cast<T*>(f.address(c));
}

std::string fieldList(const ClassInfo& info) {
    if (info.fields.empty()) return " (it has no fields)";
    std::string out = " (fields:";
    for (std::size_t i = 0; i < info.fields.size(); ++i) out += (i ? ", " : " ") + info.fields[i].name;
    return out + ")";
}

// `v` must already be known to be an object: key() on an array's iterator throws the JSON
// library's own exception, without a scene path.
void onlyKeys(const ErrorSite& site, const json& v, const std::string& path, std::initializer_list<const char*> keys,
              const char* expectedText) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) site.fail(jsonPathKey(path, it.key()), std::string("unknown key in ") + expectedText);
    }
}

}  // namespace

void FieldWriter::writeAll(Component& component, const json& fields, const std::string& path) const {
    const ClassInfo& info = component.classInfo();
    if (!fields.is_object()) site_.fail(path, "expected an object of field values, got " + describeJson(fields));
    // The JSON library keeps object keys sorted, so fields are set in key order and not in the
    // order of the file; with several mistakes, the first key in that order is reported.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string at = jsonPathKey(path, it.key());
        const FieldInfo* field = info.field(it.key());
        if (!field) site_.fail(at, "no field \"" + it.key() + "\" on " + info.name + fieldList(info));
        write(component, *field, it.value(), at);
    }
}

void FieldWriter::expected(const FieldInfo& field, const json& value, const std::string& path) const {
    site_.fail(path, std::string("expected ") + fieldTypeName(field.type) + ", got " + describeJson(value));
}

void FieldWriter::write(Component& c, const FieldInfo& f, const json& v, const std::string& path) const {
    // Every value is converted in full before anything is stored.
    auto eachOf = [&](auto make) {
        using T = decltype(make(std::declval<const json&>(), path));
        // `make` gets each element with its own path, so a bad third element is reported at index
        // 2. An empty array gives an empty list, while null is refused in place of the list, even
        // where it is allowed as an element.
        if (!v.is_array()) expected(f, v, path);
        std::vector<T> out;
        for (std::size_t i = 0; i < v.size(); ++i) out.push_back(make(v[i], jsonPathIndex(path, i)));
        return out;
    };
    // The name is stored as text with no lookup here; null gives an empty reference.
    auto animClip = [&](const json& e, const std::string& at) {
        if (e.is_null()) return AnimClipRef{};
        if (!e.is_string()) site_.fail(at, "expected an animation clip name, got " + describeJson(e));
        return AnimClipRef{e.get<std::string>()};
    };
    // The return type is spelt out because the branches return nullptr and AudioClipPtr, which
    // deduction could not unite. Null and an empty name both mean no clip; another name must be
    // known to targets_.
    auto audioClip = [&](const json& e, const std::string& at) -> AudioClipPtr {
        if (e.is_null()) return nullptr;
        if (!e.is_string()) site_.fail(at, "expected an audio clip name, got " + describeJson(e));
        const std::string& name = e.get_ref<const std::string&>();
        if (name.empty()) return nullptr;
        AudioClipPtr clip = targets_.clip(name);
        if (!clip) site_.fail(at, "unknown audio clip \"" + name + "\"");
        return clip;
    };

    switch (f.type) {
        case FieldType::Bool:
            if (!v.is_boolean()) expected(f, v, path);
            slot<bool>(c, f) = v.get<bool>();
            return;
        case FieldType::Int: {
            if (!v.is_number_integer()) expected(f, v, path);
            // The parser stores non-negative integers as unsigned 64-bit, so they are compared
            // unsigned: 18446744073709551615 read as signed would become -1 and seem to fit. Past
            // this check the signed reads below are exact.
            bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                               : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
            if (!fits) site_.fail(path, "expected an integer from " + std::to_string(INT_MIN) + " to " +
                                            std::to_string(INT_MAX) + ", got " + describeJson(v));
            if (f.minimum && static_cast<double>(v.get<std::int64_t>()) < *f.minimum)
                site_.fail(path, "expected an integer of at least " + std::to_string(static_cast<long long>(*f.minimum)) + ", got " + describeJson(v));
            slot<int>(c, f) = static_cast<int>(v.get<std::int64_t>());
            return;
        }
        case FieldType::Float: {
            auto x = jsonFloat(v);
            // jsonFloat gives nullopt for two reasons, told apart here: 1e300 is a number out of
            // range, while a string is the wrong type.
            if (!x) {
                if (v.is_number()) site_.fail(path, "number out of range for a float: " + describeJson(v));
                expected(f, v, path);
            }
            if (f.minimum && *x < *f.minimum)
                site_.fail(path, "expected a number of at least " + describeJson(*f.minimum) + ", got " + describeJson(v));
            slot<float>(c, f) = *x;
            return;
        }
        case FieldType::String:
            if (!v.is_string()) expected(f, v, path);
            slot<std::string>(c, f) = v.get<std::string>();
            return;
        case FieldType::Vec3: {
            auto x = jsonVec3(v);
            // A wrong length and a bad element look the same here, so both are reported at the
            // array's path and not the element's.
            if (!x) expected(f, v, path);
            slot<Vec3>(c, f) = *x;
            return;
        }
        case FieldType::Vec4: {
            auto x = jsonVec4(v);
            if (!x) expected(f, v, path);
            slot<Vec4>(c, f) = *x;
            return;
        }
        case FieldType::Object:
            slot<Ref<SceneObject>>(c, f) = Ref<SceneObject>(objectRef(v, path));
            return;
        case FieldType::ObjectList: {
            // Null elements are kept as empty references, so positions hold: [null, {"ref":
            // "door"}] gives two entries.
            auto refs = eachOf([&](const json& e, const std::string& at) { return Ref<SceneObject>(objectRef(e, at)); });
            slot<std::vector<Ref<SceneObject>>>(c, f) = std::move(refs);
            return;
        }
        case FieldType::Component: {
            Component* target = componentRef(f, v, path);
            // writeRefs takes a list for single fields too: null gives an empty list, a target a
            // list of one. In a ComponentList a null element stays in the list as a null pointer.
            f.writeRefs(c, target ? std::vector<Component*>{target} : std::vector<Component*>{});
            return;
        }
        case FieldType::ComponentList:
            f.writeRefs(c, eachOf([&](const json& e, const std::string& at) { return componentRef(f, e, at); }));
            return;
        case FieldType::AudioClip:
            slot<AudioClipPtr>(c, f) = audioClip(v, path);
            return;
        case FieldType::AudioClipList:
            slot<std::vector<AudioClipPtr>>(c, f) = eachOf(audioClip);
            return;
        case FieldType::AnimClip:
            slot<AnimClipRef>(c, f) = animClip(v, path);
            return;
        case FieldType::AnimClipList:
            slot<std::vector<AnimClipRef>>(c, f) = eachOf(animClip);
            return;
        case FieldType::Texture:
            if (!v.is_null() && !v.is_string()) expected(f, v, path);
            slot<TextureRef>(c, f) = TextureRef{v.is_null() ? std::string() : v.get<std::string>()};
            return;
        case FieldType::StringList:
            slot<std::vector<std::string>>(c, f) = eachOf([&](const json& e, const std::string& at) {
                if (!e.is_string()) site_.fail(at, "expected a string, got " + describeJson(e));
                return e.get<std::string>();
            });
            return;
        case FieldType::TextureList:
            slot<std::vector<TextureRef>>(c, f) = eachOf([&](const json& e, const std::string& at) {
                if (!e.is_null() && !e.is_string()) site_.fail(at, "expected a texture name, got " + describeJson(e));
                return TextureRef{e.is_null() ? std::string() : e.get<std::string>()};
            });
            return;
    }
    // Each case above returns, so only a field type without a case gets here.
    site_.fail(path, "a field of a type scene files cannot set");
}

// Can return a reference since an unknown id throws; callers need no null check, and may read
// `ref` as a string afterwards.
SceneObject& FieldWriter::referenced(const json& ref, const std::string& path) const {
    if (!ref.is_string()) site_.fail(path, "expected an object id, got " + describeJson(ref));
    const std::string& id = ref.get_ref<const std::string&>();
    SceneObject* target = targets_.object(id);
    if (!target) site_.fail(path, "reference to unknown id \"" + id + "\"");
    return *target;
}

SceneObject* FieldWriter::objectRef(const json& v, const std::string& path) const {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) site_.fail(path, std::string("expected ") + fieldTypeName(FieldType::Object) + ", got " +
                                             describeJson(v));
    onlyKeys(site_, v, path, {"ref", "template"}, "an object reference (expected \"ref\" or \"template\")");
    auto ref = v.find("ref");
    auto tpl = v.find("template");
    // Equal when both keys are missing or both are present: {} compares true with true, both keys
    // false with false. One key alone makes the sides differ and passes.
    if ((ref == v.end()) == (tpl == v.end()))
        site_.fail(path, "an object reference needs exactly one of \"ref\" and \"template\"");
    if (ref != v.end()) return &referenced(*ref, jsonPathKey(path, "ref"));
    const std::string at = jsonPathKey(path, "template");
    if (!tpl->is_string()) site_.fail(at, "expected a template name, got " + describeJson(*tpl));
    SceneObject* root = targets_.templateRoot(tpl->get<std::string>());
    if (!root) site_.fail(at, "no template \"" + tpl->get<std::string>() + "\"");
    return root;
}

Component* FieldWriter::componentRef(const FieldInfo& f, const json& v, const std::string& path) const {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) site_.fail(path, std::string("expected ") + fieldTypeName(FieldType::Component) + ", got " +
                                             describeJson(v));
    onlyKeys(site_, v, path, {"ref", "component"}, "a component reference (expected \"ref\" and \"component\")");
    auto ref = v.find("ref");
    if (ref == v.end()) site_.fail(path, "a component reference needs \"ref\"");
    SceneObject& target = referenced(*ref, jsonPathKey(path, "ref"));
    const std::string id = ref->get<std::string>();
    const std::string needs = f.targetClass.empty() ? "" : " (the field needs a " + f.targetClass + ")";

    // A named class must pass three tests, each with its own error: the registry knows it, the
    // object has it, and the field accepts it. A misspelt class is thus not mistaken for a missing
    // component.
    if (auto named = v.find("component"); named != v.end()) {
        const std::string at = jsonPathKey(path, "component");
        if (!named->is_string()) site_.fail(at, "expected a component class name, got " + describeJson(*named));
        const std::string& className = named->get_ref<const std::string&>();
        const ClassInfo* info = registry_.findClass(className);
        if (!info) site_.fail(at, "unknown component class \"" + className + "\"");
        Component* found = target.getByClass(*info);
        if (!found) site_.fail(at, "object \"" + id + "\" has no " + className + " component");
        if (!f.accepts(*found)) site_.fail(at, className + " does not fit this field" + needs);
        return found;
    }

    // The field's own class settles it (the first of that class); failing that, a derived class
    // is taken only when it is the one fitting component, since guessing between two is a bug.
    std::vector<Component*> fitting;
    for (auto& c : target.components()) {
        if (c->isDestroyed() || !f.accepts(*c)) continue;
        // Say the field needs a Weapon, and Gun and Bow derive from it. An object with a Gun and
        // then a Weapon gives the Weapon, because an exact name match returns at once; a Gun alone
        // gives the Gun; a Gun and a Bow end in the ambiguity error below.
        if (!f.targetClass.empty() && c->classInfo().name == f.targetClass) return c.get();
        fitting.push_back(c.get());
    }
    if (fitting.empty()) site_.fail(path, "object \"" + id + "\" has no component that fits this field" + needs);
    if (fitting.size() > 1)
        site_.fail(path, "object \"" + id + "\" has " + std::to_string(fitting.size()) +
                             " components that fit this field; name one with \"component\"");
    return fitting.front();
}

}  // namespace zf
