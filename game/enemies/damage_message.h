#pragma once
#include "platform/core/message.h"

namespace game {

// Health points taken from whatever receives it; weapons send it up the parent chain of the
// collider they hit, and nothing is required to receive it.
inline constexpr zf::MessageDecl kDamage{"Damage", zf::ArgType::Float};

}  // namespace game
