/*
 * Lookups in a component class's description, plus the wording and conversion of its field and
 * argument types. The finders scan their lists in order and return a pointer into the description,
 * or null when nothing matches. Message arguments are converted to a declared type by a function
 * that reports failure instead of throwing.
 */
#include "platform/core/class_info.h"

namespace zf {

// The first match wins, so the order of calls in describe() decides between an inherited field and
// one of the same name. The pointer stays valid as long as the list is not changed.
const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view opName) const {
    for (const OperationInfo& op : operations)
        if (op.name == opName) return &op;
    return nullptr;
}

// Comparing addresses settles the usual case cheaply; the name comparison lets two separate
// declarations with the same name count as one message.
const MessageHandler* ClassInfo::handler(const MessageDecl& message) const {
    for (const MessageHandler& h : handlers)
        if (h.message == &message || h.message->name == message.name) return &h;
    return nullptr;
}

const char* fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "a boolean";
        case FieldType::Int: return "an integer";
        case FieldType::Float: return "a number";
        case FieldType::String: return "a string";
        case FieldType::Vec3: return "an array of 3 numbers";
        case FieldType::Vec4: return "an array of 4 numbers";
        case FieldType::Object: return "an object reference {\"ref\": ID} or {\"template\": NAME}";
        case FieldType::Component: return "a component reference {\"ref\": ID, \"component\": CLASS}";
        case FieldType::AudioClip: return "an audio clip name";
        case FieldType::AnimClip: return "an animation clip name";
        case FieldType::Texture: return "a texture name";
        case FieldType::ObjectList: return "an array of object references";
        case FieldType::ComponentList: return "an array of component references";
        case FieldType::AudioClipList: return "an array of audio clip names";
        case FieldType::AnimClipList: return "an array of animation clip names";
        case FieldType::StringList: return "an array of strings";
        case FieldType::TextureList: return "an array of texture names";
    }
    return "a value";
}

const char* argTypeName(ArgType type) {
    switch (type) {
        case ArgType::None: return "no argument";
        case ArgType::Int: return "an integer";
        case ArgType::Float: return "a float";
        case ArgType::String: return "a string";
    }
    return "?";
}

// Writes `out` only on success. The handlers made by ClassBuilder::receive use std::get, which
// throws if the variant holds another type, so an int meant for a float handler has to be
// converted first.
bool convertArg(const MessageArg& in, ArgType type, MessageArg& out) {
    switch (type) {
        // Whatever was passed is dropped, so this case cannot fail.
        case ArgType::None: out = std::monostate{}; return true;
        case ArgType::Int:
            if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
            return false;
        case ArgType::Float:
            if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
            // An int widens, 3 becoming 3.0f, but a float is not accepted where an int is wanted.
            if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
            return false;
        case ArgType::String:
            if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
            return false;
    }
    return false;
}

}  // namespace zf
