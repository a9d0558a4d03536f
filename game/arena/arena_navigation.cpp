#include "game/arena/arena_navigation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr double kReplanSeconds = 0.5;
// How many cells of its route a walker looks ahead for the farthest one it sees.
constexpr std::size_t kLookAhead = 24;

// Bodies, movers and whatever hangs under a body go about; the plan is of what stays.
bool moves(zf::Collider& collider) {
    return dynamic_cast<zf::CapsuleMover*>(&collider) || collider.object().getInParents<zf::RigidBody>();
}

}  // namespace

void ArenaNavigation::describe(zf::ClassBuilder<ArenaNavigation>& b) {
    b.field("size", &ArenaNavigation::size)
        .field("cellSize", &ArenaNavigation::cellSize)
        .field("clearance", &ArenaNavigation::clearance)
        .field("stepHeight", &ArenaNavigation::stepHeight)
        .field("height", &ArenaNavigation::height);
}

void ArenaNavigation::beforeFirstFrame() {
    const float cell = std::max(cellSize, 0.05f);
    const zf::Vec3 centre = object().position();
    const zf::Vec3 min = centre - zf::Vec3(size.x, 0.0f, size.z) * 0.5f;
    grid_ = WalkGrid(min, static_cast<int>(std::ceil(size.x / cell)), static_cast<int>(std::ceil(size.z / cell)), cell);
    if (grid_.empty()) return;

    zf::PhysicsWorld& physics = zf::PhysicsWorld::of(scene());
    physics.syncTransforms();
    const float floor = centre.y;
    // Any point of an obstacle lies within half a diagonal of some cell's middle, so a cell that
    // has one that close holds it; one that has none within that and the clearance is open.
    const float wallReach = cell * 0.7072f;
    const float nearReach = wallReach + std::max(clearance, 0.0f);

    std::vector<zf::Collider*> obstacles;
    std::vector<bool> candidate(static_cast<std::size_t>(grid_.columns() * grid_.rows()), false);
    for (zf::Collider* c : scene().findAllComponents<zf::Collider>()) {
        zf::Vec3 lo, hi;
        if (!c->isLive() || c->isTrigger || moves(*c) || !c->bounds(lo, hi)) continue;
        if (hi.y <= floor + stepHeight || lo.y >= floor + height) continue;
        obstacles.push_back(c);
        const int c0 = std::max(0, static_cast<int>(std::floor((lo.x - nearReach - min.x) / cell)));
        const int c1 = std::min(grid_.columns() - 1, static_cast<int>(std::floor((hi.x + nearReach - min.x) / cell)));
        const int r0 = std::max(0, static_cast<int>(std::floor((lo.z - nearReach - min.z) / cell)));
        const int r1 = std::min(grid_.rows() - 1, static_cast<int>(std::floor((hi.z + nearReach - min.z) / cell)));
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col) candidate[static_cast<std::size_t>(grid_.indexOf(col, r))] = true;
    }
    const auto isObstacle = [&](const zf::Collider* c) {
        return std::find(obstacles.begin(), obstacles.end(), c) != obstacles.end();
    };
    // Probes low and high in the walker's height: a sphere measures true distances to what
    // stands at its own height.
    const std::array<float, 2> probes{floor + stepHeight + 0.1f, floor + height - 0.4f};
    const auto within = [&](zf::Vec3 middle, float reach) {
        for (float y : probes)
            for (const zf::Collider* c : physics.overlapSphere({middle.x, y, middle.z}, reach, zf::kAllLayers))
                if (isObstacle(c)) return true;
        return false;
    };
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        if (!candidate[i]) continue;
        const int index = static_cast<int>(i);
        const zf::Vec3 middle = grid_.centreOf(index);
        if (!within(middle, nearReach)) continue;
        grid_.set(index, within(middle, wallReach) ? WalkGrid::Cell::Wall : WalkGrid::Cell::Near);
    }
}

zf::Vec3 ArenaNavigation::steer(zf::Vec3 from, zf::Vec3 to, Route& route) {
    if (grid_.empty() || grid_.clearLine(from, to)) {
        route.cells.clear();
        route.planned = false;
        return to;
    }
    const double now = engine().clock().time();
    if (!route.planned || route.goal != grid_.indexOf(to) || now - route.plannedAt >= kReplanSeconds) plan(from, to, route);
    int seen = farthestSeen(from, route);
    if (seen < 0 && route.plannedAt < now) {
        // Pushed off its way (by another zombie, say): a new route from where it is.
        plan(from, to, route);
        seen = farthestSeen(from, route);
    }
    if (seen < 0) return to;
    route.next = static_cast<std::size_t>(seen);
    zf::Vec3 aim = grid_.centreOf(route.cells[route.next]);
    aim.y = from.y;
    return aim;
}

void ArenaNavigation::plan(zf::Vec3 from, zf::Vec3 to, Route& route) {
    route.cells = grid_.route(from, to);
    route.next = 0;
    route.goal = grid_.indexOf(to);
    route.plannedAt = engine().clock().time();
    route.planned = true;
}

int ArenaNavigation::farthestSeen(zf::Vec3 from, const Route& route) const {
    int seen = -1;
    const std::size_t end = std::min(route.cells.size(), route.next + kLookAhead);
    for (std::size_t i = route.next; i < end; ++i)
        if (grid_.clearLine(from, grid_.centreOf(route.cells[i]))) seen = static_cast<int>(i);
    return seen;
}

}  // namespace game
