#pragma once
#include "platform/core/message.h"

namespace game {

// The view's recoil kick, in the units camerarotate scales by frame time.
inline constexpr zf::MessageDecl kDoRecoil{"dorecoil", zf::ArgType::Float};

}  // namespace game
