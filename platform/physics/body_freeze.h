#pragma once

namespace zf {

// Axes a rigid body may not move along or turn about; combine with |. Stored in the body's
// "constraints" field as an int.
enum BodyFreeze : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

}  // namespace zf
