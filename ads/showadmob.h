#pragma once
#include "platform/core/class_info.h"

namespace ads {

// A component without behaviour, kept because scenes carry it.
class showadmob : public zf::ComponentOf<showadmob> {
public:
    static constexpr const char* kClassName = "showadmob";
    static void describe(zf::ClassBuilder<showadmob>&) {}

    static void addCallAll() {}
};

}  // namespace ads
