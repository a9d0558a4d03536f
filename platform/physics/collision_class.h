#pragma once
// Internal to platform/physics.

namespace zf {

// How a collision object takes part in the world; it decides its Bullet flags and which other
// classes it may pair with (static geometry never pairs with static geometry or triggers).
enum class CollisionClass {
    Dynamic,    // a simulated body
    Kinematic,  // a body moved by game code
    Static,     // level geometry that is not expected to move
    Trigger,    // reports overlaps, never pushes
    Mover,      // the capsule mover: moved by its own sweeps
};

}  // namespace zf
