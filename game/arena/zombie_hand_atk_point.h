#pragma once
#include "platform/core/class_info.h"

namespace game {

// Marks a zombie's attacking hand in the scene; it has no settings and does nothing.
class ZombieHandAtkPoint : public zf::ComponentOf<ZombieHandAtkPoint> {
public:
    static constexpr const char* kClassName = "ZombieHandAtkPoint";
    static void describe(zf::ClassBuilder<ZombieHandAtkPoint>&) {}
};

}  // namespace game
