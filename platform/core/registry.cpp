/*
 * Fills and searches two name tables, one of component classes and one of the messages their
 * handlers receive. Registering a class also registers its messages, and a conflicting name throws
 * instead of replacing the earlier entry.
 */
#include "platform/core/registry.h"

#include <stdexcept>

namespace zf {

void Registry::addInfo(const ClassInfo& info) {
    auto [it, inserted] = classes_.emplace(info.name, &info);
    // Adding the same class again is harmless because the stored pointer matches.
    if (!inserted && it->second != &info) throw std::logic_error("two component classes are named " + info.name);
    for (const MessageHandler& h : info.handlers) {
        // Several classes may receive one message; the first declaration stays, and later ones
        // must agree on the argument type.
        auto [m, fresh] = messages_.emplace(std::string(h.message->name), h.message);
        if (!fresh && m->second->arg != h.message->arg) {
            throw std::logic_error("message \"" + std::string(h.message->name) + "\" is declared with two argument types");
        }
    }
}

const ClassInfo* Registry::findClass(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

const MessageDecl* Registry::findMessage(std::string_view name) const {
    auto it = messages_.find(name);
    return it == messages_.end() ? nullptr : it->second;
}

// The map is sorted, so the classes come out in name order.
std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : classes_) out.push_back(info);
    return out;
}

}  // namespace zf
