/*
 * Finds walking ways over a grid of cells with an A* search and turns them into a short list of
 * world points. World positions are mapped to cells, blocked ends are moved to a passable cell
 * nearby, and the cell chain found is thinned by straight-line checks. Each query takes the doors'
 * pass flags from its caller and leaves the grid as it is, so the same grid serves while doors
 * open and close.
 */
#include "app/bot/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace app {
namespace {

constexpr float kDiagonal = 1.41421356f;
// What a doorway cell adds to a way's length: a door is gone through only when it saves a detour.
constexpr float kDoorCost = 4.0f;

struct Open {
    float f;
    int index;
    // With std::greater this puts the smallest f on top of the queue. Equal f values fall back to
    // the cell index, so the same grid gives the same way each time.
    bool operator>(const Open& o) const { return f != o.f ? f > o.f : index > o.index; }
};

}  // namespace

NavGrid::NavGrid(Vec2Int size, float cellSize, zf::Vec2 origin)
    : size_(glm::max(size, Vec2Int(1))), cell_(cellSize), origin_(origin),
      cells_(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y), Cell::Open),
      doors_(cells_.size(), -1) {}

Vec2Int NavGrid::cellOf(zf::Vec3 world) const {
    // Floor, not a plain cast: with origin 0 and cell size 1, x = -0.5 must give cell -1, outside
    // the grid, where truncation would give cell 0.
    return {static_cast<int>(std::floor((world.x - origin_.x) / cell_)),
            static_cast<int>(std::floor((world.z - origin_.y) / cell_))};
}

zf::Vec3 NavGrid::centreOf(Vec2Int c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cell_, 0.0f, origin_.y + (static_cast<float>(c.y) + 0.5f) * cell_};
}

void NavGrid::set(Vec2Int c, Cell kind) {
    if (inside(c)) cells_[index(c)] = kind;
}

void NavGrid::setDoor(Vec2Int c, int door) {
    if (!inside(c)) return;
    cells_[index(c)] = Cell::Door;
    doors_[index(c)] = door;
}

bool NavGrid::passable(Vec2Int c, const std::vector<bool>& doorsPass) const {
    switch (at(c)) {
        case Cell::Open: return true;
        case Cell::Wall: return false;
        case Cell::Door: {
            const int d = doorAt(c);
            // A door number beyond the end of the flags counts as shut, so a short or empty vector
            // is allowed.
            return d >= 0 && static_cast<std::size_t>(d) < doorsPass.size() && doorsPass[static_cast<std::size_t>(d)];
        }
    }
    return false;
}

Vec2Int NavGrid::nearestOpen(Vec2Int c, int radius, const std::vector<bool>& doorsPass) const {
    if (passable(c, doorsPass)) return c;
    for (int r = 1; r <= radius; ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                // Only the rim of the square is tested, since smaller radii covered its inside.
                // Within one ring the scan order decides, so a diagonal cell can win over a nearer
                // side cell.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const Vec2Int n = c + Vec2Int(dx, dz);
                if (passable(n, doorsPass)) return n;
            }
    // This may be a blocked cell, so callers have to test the result again.
    return c;
}

bool NavGrid::straightWay(Vec2Int a, Vec2Int b, const std::vector<bool>& doorsPass) const {
    // Walks the cells the segment between the two centres crosses (and their corner
    // neighbours, so that a walker's shoulder clears a wall's corner).
    const Vec2Int d = b - a;
    // Two samples per cell of the longer axis: for d = (4, 2) there are 8 steps of 0.5 by 0.25
    // cells.
    const int steps = std::max(std::abs(d.x), std::abs(d.y)) * 2;
    if (steps == 0) return passable(a, doorsPass);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = static_cast<float>(a.x) + static_cast<float>(d.x) * t;
        const float z = static_cast<float>(a.y) + static_cast<float>(d.y) * t;
        const Vec2Int c{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(z))};
        if (!passable(c, doorsPass)) return false;
        // Cells a quarter cell to either side of the sample. At x = 2.0 both fall in column 2; at
        // x = 2.5 they are columns 2 and 3, and both must be passable.
        const Vec2Int e{static_cast<int>(std::floor(x + 0.5f - 0.25f)), static_cast<int>(std::floor(z + 0.5f - 0.25f))};
        const Vec2Int f{static_cast<int>(std::floor(x + 0.5f + 0.25f)), static_cast<int>(std::floor(z + 0.5f + 0.25f))};
        if (!passable(e, doorsPass) || !passable(f, doorsPass) || !passable({e.x, f.y}, doorsPass) ||
            !passable({f.x, e.y}, doorsPass))
            return false;
    }
    return true;
}

std::vector<zf::Vec3> NavGrid::findPath(zf::Vec3 from, zf::Vec3 to, const std::vector<bool>& doorsPass, int maxNodes) const {
    const Vec2Int start = nearestOpen(cellOf(from), 4, doorsPass);
    const Vec2Int goal = nearestOpen(cellOf(to), 4, doorsPass);
    if (!inside(start) || !inside(goal) || !passable(start, doorsPass) || !passable(goal, doorsPass)) return {};
    const std::size_t n = cells_.size();
    std::vector<float> cost(n, INFINITY);
    std::vector<int> came(n, -1);
    std::vector<bool> closed(n, false);
    const auto h = [&](Vec2Int c) {
        const Vec2Int d = glm::abs(c - goal);
        // Length of an unobstructed eight-way walk: 5 by 2 cells gives 5 + 0.41 * 2 = 5.83. Door
        // costs only add to it, so it doesn't overestimate.
        return static_cast<float>(std::max(d.x, d.y)) + (kDiagonal - 1.0f) * static_cast<float>(std::min(d.x, d.y));
    };
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    const int startIndex = static_cast<int>(index(start));
    const int goalIndex = static_cast<int>(index(goal));
    cost[static_cast<std::size_t>(startIndex)] = 0.0f;
    open.push({h(start), startIndex});
    int expanded = 0;
    bool found = false;
    while (!open.empty() && expanded < maxNodes) {
        const Open top = open.top();
        open.pop();
        const auto ti = static_cast<std::size_t>(top.index);
        // A cell is pushed again whenever a cheaper way to it turns up; the outdated copies are
        // dropped here and don't count towards maxNodes.
        if (closed[ti]) continue;
        closed[ti] = true;
        ++expanded;
        if (top.index == goalIndex) {
            found = true;
            break;
        }
        const Vec2Int c{top.index % size_.x, top.index / size_.x};
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const Vec2Int nb = c + Vec2Int(dx, dz);
                if (!passable(nb, doorsPass)) continue;
                // No cutting a wall's corner diagonally.
                if (dx != 0 && dz != 0 && (!passable({c.x + dx, c.y}, doorsPass) || !passable({c.x, c.y + dz}, doorsPass)))
                    continue;
                const std::size_t ni = index(nb);
                // The door cost is charged per doorway cell entered, so a doorway two cells deep
                // adds 8.
                const float g = cost[ti] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f) + (at(nb) == Cell::Door ? kDoorCost : 0.0f);
                if (g >= cost[ni]) continue;
                cost[ni] = g;
                came[ni] = top.index;
                open.push({g + h(nb), static_cast<int>(ni)});
            }
    }
    if (!found) return {};
    std::vector<Vec2Int> cells;
    // The start keeps came = -1, because no way back to it can cost less than 0, and that ends the
    // walk.
    for (int i = goalIndex; i >= 0; i = came[static_cast<std::size_t>(i)]) cells.push_back({i % size_.x, i / size_.x});
    std::reverse(cells.begin(), cells.end());
    // Keeps only the corners: each kept cell sees the next kept one in a straight line.
    std::vector<zf::Vec3> out;
    std::size_t anchor = 0;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // Cell i is dropped while the last kept cell still has a straight way to the one after it.
        // The start itself is never output.
        if (i + 1 < cells.size() && straightWay(cells[anchor], cells[i + 1], doorsPass)) continue;
        out.push_back(centreOf(cells[i]));
        anchor = i;
    }
    // Start and goal in the same cell leave the list empty, and back() below needs an element.
    if (out.empty()) out.push_back(centreOf(goal));
    out.back() = {to.x, 0.0f, to.z};
    // When the goal was moved out of a blocked cell, the exact point can't be walked to, so the
    // way ends at the substitute's centre.
    if (goal != cellOf(to)) out.back() = centreOf(goal);
    return out;
}

}  // namespace app
