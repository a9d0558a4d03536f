#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace app {

using Vec2Int = glm::ivec2;

// A walking map of a level seen from above: square cells on the ground plane (x, z), each open,
// walled, or the doorway of a door (open to walk through once the door is open). Paths run
// through cell centres, eight ways, and come back shortened to the corners a walker needs.
class NavGrid {
public:
    enum class Cell : std::uint8_t { Open, Wall, Door };

    // A grid of `columns` by `rows` cells of `cellSize` metres whose corner cell starts at `origin`.
    NavGrid(Vec2Int size, float cellSize, zf::Vec2 origin);
    NavGrid() : NavGrid({1, 1}, 1.0f, zf::Vec2(0.0f)) {}

    int columns() const { return size_.x; }
    int rows() const { return size_.y; }
    float cellSize() const { return cell_; }
    bool inside(Vec2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < size_.x && c.y < size_.y; }
    // The cell a world point (x, z) falls in (maybe outside the grid).
    Vec2Int cellOf(zf::Vec3 world) const;
    // The middle of a cell on the ground plane (y 0).
    zf::Vec3 centreOf(Vec2Int c) const;

    Cell at(Vec2Int c) const { return inside(c) ? cells_[index(c)] : Cell::Wall; }
    void set(Vec2Int c, Cell kind);
    // The door a doorway cell belongs to (-1 for other cells).
    int doorAt(Vec2Int c) const { return inside(c) ? doors_[index(c)] : -1; }
    void setDoor(Vec2Int c, int door);

    // The corners of a way from `from` to `to` (world points; `to` last), or none when there is
    // no way. Doorways are walked through when `doorsPass` says so for their door, and only when
    // the way round is longer by more than a few cells; a start or an end inside a wall is moved
    // to the nearest open cell first. `maxNodes` bounds the search.
    std::vector<zf::Vec3> findPath(zf::Vec3 from, zf::Vec3 to, const std::vector<bool>& doorsPass,
                                   int maxNodes = 200000) const;
    // Whether a walker goes straight from cell a to cell b without touching a wall (doorways
    // count as open when their door passes).
    bool straightWay(Vec2Int a, Vec2Int b, const std::vector<bool>& doorsPass) const;
    // The nearest open cell to `c` within `radius` cells, or `c` itself when none is.
    Vec2Int nearestOpen(Vec2Int c, int radius, const std::vector<bool>& doorsPass) const;

private:
    std::size_t index(Vec2Int c) const { return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(size_.x) + static_cast<std::size_t>(c.x); }
    bool passable(Vec2Int c, const std::vector<bool>& doorsPass) const;

    Vec2Int size_;
    float cell_;
    zf::Vec2 origin_;
    std::vector<Cell> cells_;
    std::vector<int> doors_;
};

}  // namespace app
