#pragma once

namespace zf {

// How a force given to a rigid body is read.
enum class ForceMode {
    Force,           // newtons, acting over the next step (mass matters)
    Acceleration,    // m/s², acting over the next step (mass ignored)
    Impulse,         // N·s, all at once at the next step (mass matters)
    VelocityChange,  // m/s, all at once at the next step (mass ignored)
};

}  // namespace zf
