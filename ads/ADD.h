#pragma once
#include "platform/core/class_info.h"

namespace ads {

// A component without behaviour, kept because scenes carry it.
class ADD : public zf::ComponentOf<ADD> {
public:
    static constexpr const char* kClassName = "ADD";
    static void describe(zf::ClassBuilder<ADD>&) {}
};

}  // namespace ads
