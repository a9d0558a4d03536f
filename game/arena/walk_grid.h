#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace game {

// A floor plan in square cells over the x-z plane: where a walker's middle can go. Each cell
// is open (a walker stands anywhere in it without touching anything), near (something stands
// close: a walker may squeeze through) or a wall (something stands in it). Routes and sight
// lines are worked out on the plan, never against the physics world.
class WalkGrid {
public:
    enum class Cell : std::uint8_t { Open, Near, Wall };

    // An empty plan: every line is clear and there is no route.
    WalkGrid() = default;
    // `columns` x `rows` open cells of `cellSize` from `min` (its y is the floor's height).
    WalkGrid(zf::Vec3 min, int columns, int rows, float cellSize);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    bool empty() const { return cells_.empty(); }

    // A cell's index (row * columns + column), or -1 outside the plan.
    int indexOf(zf::Vec3 point) const;
    int indexOf(int column, int row) const;
    // A cell's middle, at the floor's height.
    zf::Vec3 centreOf(int index) const;
    Cell at(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    void set(int index, Cell cell) { cells_[static_cast<std::size_t>(index)] = cell; }

    // Whether the segment from a to b (across x and z) crosses no wall cell. Wall cells next to
    // either end's cell do not count: a walker pressed against cover still sees past it, and
    // a target against a wall can still be reached. A segment leaving the plan is clear.
    bool clearLine(zf::Vec3 a, zf::Vec3 b) const;

    // The cheapest way from `from`'s cell to `to`'s: the cells after the first, up to one next to
    // (or at) the goal, through open and near cells (near ones cost more), diagonals only where
    // both cells beside them are not walls. Empty when there is none or either end is outside.
    std::vector<int> route(zf::Vec3 from, zf::Vec3 to) const;

private:
    bool nextTo(int a, int b) const;

    zf::Vec3 min_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    float cellSize_ = 1.0f;
    std::vector<Cell> cells_;
    // Scratch of the search, kept between searches: a search stamps what it touched.
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::vector<int> cost_;
    mutable std::vector<int> from_;
    mutable std::uint32_t search_ = 0;
};

}  // namespace game
