#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

// The one table of component classes and message names. Scene loading, button binding,
// messages by name and delayed calls all look things up here; no other string tables exist.
class Registry {
public:
    template <class T>
    const ClassInfo& add() {
        const ClassInfo& info = classInfoOf<T>();
        addInfo(info);
        return info;
    }

    // The class of that name, or null.
    const ClassInfo* findClass(std::string_view name) const;
    // The message of that name that some registered class receives, or null.
    const MessageDecl* findMessage(std::string_view name) const;

    std::vector<const ClassInfo*> classes() const;

private:
    void addInfo(const ClassInfo& info);

    std::map<std::string, const ClassInfo*, std::less<>> classes_;
    std::map<std::string, const MessageDecl*, std::less<>> messages_;
};

}  // namespace zf
