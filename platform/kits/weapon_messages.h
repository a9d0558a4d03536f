#pragma once
#include "platform/core/message.h"

namespace zf {

// Health points taken from whatever receives it. Damage sources send it up the parent chain of
// the collider they hit; nothing is required to receive it.
inline constexpr MessageDecl kDamageMessage{"Damage", ArgType::Float};
// From the weapon selector to a weapon: it is being put away.
inline constexpr MessageDecl kDoRetract{"doRetract", ArgType::None};
// From the weapon selector to a weapon: it is being brought out.
inline constexpr MessageDecl kDoNormal{"doNormal", ArgType::None};
// From the weapon selector to the weapon in hand: its reserve grew to this count.
inline constexpr MessageDecl kPickAmmo{"pickAmmo", ArgType::Int};
// Broadcast to the grenade thrower: throw one grenade now.
inline constexpr MessageDecl kThrowStuff{"throwstuff", ArgType::None};

}  // namespace zf
