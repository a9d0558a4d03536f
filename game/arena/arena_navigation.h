#pragma once
#include <vector>

#include "game/arena/walk_grid.h"
#include "platform/core/class_info.h"

namespace game {

// The arena's floor plan for its zombies: where the walls and cover stand, and which way leads
// round them. A zombie that sees the player walks straight at it; one whose way is blocked
// walks the shortest way round instead, so that no cover holds it. Without this component in a
// scene, zombies walk straight at the player whatever stands between.
//
// The plan covers `size` (x and z) centred on the object, whose height is the floor's; it is
// drawn once, before the first frame, from the colliders standing then that nothing moves (no
// body or mover on them or above them). What is lower than `stepHeight` above the floor is
// stepped over, what starts above `height` is walked under.
class ArenaNavigation : public zf::ComponentOf<ArenaNavigation> {
public:
    static constexpr const char* kClassName = "ArenaNavigation";
    static void describe(zf::ClassBuilder<ArenaNavigation>& b);

    zf::Vec3 size{80.0f, 0.0f, 80.0f};
    float cellSize = 0.5f;
    // How far a walker's middle keeps from what it walks past: its radius, skin and a margin.
    float clearance = 0.45f;
    float stepHeight = 0.3f;
    float height = 1.8f;

    // Where one walker is on its way round; each walker keeps its own.
    struct Route {
        std::vector<int> cells;
        std::size_t next = 0;  // the first cell not yet aimed past
        int goal = -1;         // the goal's cell when the route was planned
        double plannedAt = 0.0;
        bool planned = false;  // a route (perhaps none: no way round) is at hand
    };

    // Draws the plan.
    void beforeFirstFrame() override;

    // The point a walker at `from` heads for on its way to `to`: `to` itself when the way is
    // clear (or there is no way round), else the farthest point of its route it sees, at its own
    // height. Plans the route again when the goal moves to another cell, every half second, and
    // when the walker has lost sight of it.
    zf::Vec3 steer(zf::Vec3 from, zf::Vec3 to, Route& route);

    const WalkGrid& grid() const { return grid_; }

private:
    void plan(zf::Vec3 from, zf::Vec3 to, Route& route);
    // The farthest route cell (from route.next, a few ahead) seen from `from`, or -1.
    int farthestSeen(zf::Vec3 from, const Route& route) const;

    WalkGrid grid_;
};

}  // namespace game
