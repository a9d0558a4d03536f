#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/message.h"

namespace zf {

class ClassInfo;

// An editor field: what scene files may set on a component.
struct FieldInfo {
    std::string name;
    FieldType type;
    // Address of the member inside a component of the owning class.
    std::function<void*(Component&)> address;
    // For component references: the class the target must be (or derive from).
    std::function<bool(const Component&)> accepts;
    std::string targetClass;
    // For component references (one or a list): read and write the targets as base pointers.
    // Reading gives stored pointers, alive or not, for identity only.
    std::function<std::vector<Component*>(Component&)> readRefs;
    std::function<void(Component&, const std::vector<Component*>&)> writeRefs;
    // For int and float fields: the smallest value a scene file may give (none: any value).
    std::optional<double> minimum;
};

// An operation that controls, delayed calls and scripted input may name.
struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct MessageHandler {
    const MessageDecl* message;
    std::function<void(Component&, const MessageArg&)> call;
};

// Everything the engine knows about one component class, built once from its describe().
class ClassInfo {
public:
    std::string name;
    unsigned hooks = 0;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<MessageHandler> handlers;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
    const MessageHandler* handler(const MessageDecl& message) const;
};

template <class T>
const ClassInfo& classInfoOf();

// Gives a component class its description. Derive as `class Door : public ComponentOf<Door>`;
// the class provides `static void describe(ClassBuilder<Door>&)`.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    const ClassInfo& classInfo() const override { return classInfoOf<T>(); }
};

template <class M>
struct FieldTypeOf;
template <> struct FieldTypeOf<bool> { static constexpr FieldType value = FieldType::Bool; };
template <> struct FieldTypeOf<int> { static constexpr FieldType value = FieldType::Int; };
template <> struct FieldTypeOf<float> { static constexpr FieldType value = FieldType::Float; };
template <> struct FieldTypeOf<std::string> { static constexpr FieldType value = FieldType::String; };
template <> struct FieldTypeOf<Vec3> { static constexpr FieldType value = FieldType::Vec3; };
template <> struct FieldTypeOf<Vec4> { static constexpr FieldType value = FieldType::Vec4; };
template <> struct FieldTypeOf<Ref<SceneObject>> { static constexpr FieldType value = FieldType::Object; };
template <> struct FieldTypeOf<AudioClipPtr> { static constexpr FieldType value = FieldType::AudioClip; };
template <> struct FieldTypeOf<AnimClipRef> { static constexpr FieldType value = FieldType::AnimClip; };
template <> struct FieldTypeOf<TextureRef> { static constexpr FieldType value = FieldType::Texture; };
template <> struct FieldTypeOf<std::vector<Ref<SceneObject>>> { static constexpr FieldType value = FieldType::ObjectList; };
template <> struct FieldTypeOf<std::vector<AudioClipPtr>> { static constexpr FieldType value = FieldType::AudioClipList; };
template <> struct FieldTypeOf<std::vector<AnimClipRef>> { static constexpr FieldType value = FieldType::AnimClipList; };
template <> struct FieldTypeOf<std::vector<std::string>> { static constexpr FieldType value = FieldType::StringList; };
template <> struct FieldTypeOf<std::vector<TextureRef>> { static constexpr FieldType value = FieldType::TextureList; };

template <class M>
struct ComponentRefTraits : std::false_type {};
template <class C>
struct ComponentRefTraits<Ref<C>> : std::bool_constant<std::is_base_of_v<Component, C>> {
    using Target = C;
    static constexpr bool list = false;
};
template <class C>
struct ComponentRefTraits<std::vector<Ref<C>>> : std::bool_constant<std::is_base_of_v<Component, C>> {
    using Target = C;
    static constexpr bool list = true;
};

// Collects a class's fields, operations and messages; used only inside describe().
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M>
    ClassBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (ComponentRefTraits<M>::value) {
            using Target = typename ComponentRefTraits<M>::Target;
            f.type = ComponentRefTraits<M>::list ? FieldType::ComponentList : FieldType::Component;
            f.accepts = [](const Component& c) {
                if constexpr (std::is_same_v<Target, Component>) {
                    (void)c;
                    return true;
                } else {
                    return dynamic_cast<const Target*>(&c) != nullptr;
                }
            };
            f.readRefs = [member](Component& c) {
                std::vector<Component*> out;
                if constexpr (ComponentRefTraits<M>::list) {
                    for (auto& r : static_cast<T&>(c).*member) out.push_back(r.stored());
                } else {
                    out.push_back((static_cast<T&>(c).*member).stored());
                }
                return out;
            };
            f.writeRefs = [member](Component& c, const std::vector<Component*>& targets) {
                auto cast = [](Component* p) { return Ref<Target>(p ? dynamic_cast<Target*>(p) : nullptr); };
                if constexpr (ComponentRefTraits<M>::list) {
                    auto& list = static_cast<T&>(c).*member;
                    list.clear();
                    for (Component* p : targets) list.push_back(cast(p));
                } else {
                    static_cast<T&>(c).*member = targets.empty() ? Ref<Target>() : cast(targets.front());
                }
            };
            // The name only: the target's own description may still be under construction.
            if constexpr (requires { Target::kClassName; }) {
                f.targetClass = Target::kClassName;
            } else if constexpr (requires { Target::className(); }) {
                f.targetClass = Target::className();
            }
        } else if constexpr (std::is_enum_v<M>) {
            static_assert(sizeof(M) == sizeof(int), "enum fields are stored as int");
            f.type = FieldType::Int;
        } else {
            f.type = FieldTypeOf<M>::value;
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Scene files must give the field just declared at least `min` (a kill target of 0 or -5 is a
    // mistake in the file, found at load, not a level that is cleared before it starts).
    ClassBuilder& atLeast(double min) {
        info_.fields.back().minimum = min;
        return *this;
    }

    ClassBuilder& operation(std::string name, void (T::*fn)()) {
        info_.operations.push_back({std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& operation(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back({std::move(name), true, [fn](Component& c, int v) { (static_cast<T&>(c).*fn)(v); }});
        return *this;
    }

    ClassBuilder& receive(const MessageDecl& message, void (T::*fn)()) {
        info_.handlers.push_back({&message, [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& receive(const MessageDecl& message, void (T::*fn)(int)) {
        info_.handlers.push_back(
            {&message, [fn](Component& c, const MessageArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }});
        return *this;
    }
    ClassBuilder& receive(const MessageDecl& message, void (T::*fn)(float)) {
        info_.handlers.push_back(
            {&message, [fn](Component& c, const MessageArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); }});
        return *this;
    }
    ClassBuilder& receive(const MessageDecl& message, void (T::*fn)(const std::string&)) {
        info_.handlers.push_back({&message, [fn](Component& c, const MessageArg& a) {
                                      (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                  }});
        return *this;
    }

    // Takes over the description of a base class (fields, operations, messages).
    template <class B>
    ClassBuilder& inherit() {
        const ClassInfo& base = classInfoOf<B>();
        info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
        info_.operations.insert(info_.operations.end(), base.operations.begin(), base.operations.end());
        info_.handlers.insert(info_.handlers.end(), base.handlers.begin(), base.handlers.end());
        return *this;
    }

private:
    ClassInfo& info_;
};

namespace detail {

// A class names itself with `static constexpr const char* kClassName`, or, where a static data
// member is not allowed (a class local to a function), `static const char* className()`.
template <class T>
const char* className() {
    if constexpr (requires { T::kClassName; }) {
        return T::kClassName;
    } else {
        return T::className();
    }
}

template <class T>
unsigned hooksOf() {
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::beforeFirstFrame), decltype(&Component::beforeFirstFrame)>) h |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::everyFrame), decltype(&Component::everyFrame)>) h |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::afterEveryFrame), decltype(&Component::afterEveryFrame)>) h |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::everyPhysicsStep), decltype(&Component::everyPhysicsStep)>) h |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onGuiPass), decltype(&Component::onGuiPass)>) h |= kHookGui;
    return h;
}

template <class T>
ClassInfo buildClassInfo() {
    ClassInfo info;
    info.name = className<T>();
    info.hooks = hooksOf<T>();
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        if constexpr (std::is_copy_constructible_v<T>) {
            info.clone = [](const Component& c) {
                return std::static_pointer_cast<Component>(std::make_shared<T>(static_cast<const T&>(c)));
            };
        }
    }
    ClassBuilder<T> builder(info);
    T::describe(builder);
    return info;
}

}  // namespace detail

template <class T>
const ClassInfo& classInfoOf() {
    static const ClassInfo info = detail::buildClassInfo<T>();
    return info;
}

}  // namespace zf
