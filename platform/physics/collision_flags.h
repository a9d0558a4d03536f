#pragma once

namespace zf {

// Where a capsule mover touched something during one move; several may be set at once.
enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1u << 0,  // a wall, or a slope too steep to walk
    Above = 1u << 1,  // a ceiling stopped upward motion
    Below = 1u << 2,  // walkable ground
};

// The union of two sets of flags.
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// The flags present in both.
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// Adds `b` to `a`.
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// Whether any flag of `which` is set in `flags`.
constexpr bool has(CollisionFlags flags, CollisionFlags which) { return (flags & which) != CollisionFlags::None; }

}  // namespace zf
