/*
 * Keeps a flat grid of cells over x and z, tells whether a straight line across it is free of
 * walls, and finds the cheapest way between two points by an A* search. Points become cell
 * indices, row by row, through indexOf, with -1 for outside; clearLine then takes the line as
 * clear, while route gives no way. Both use nextTo to forgive walls touching the walker's own
 * cell. The search arrays are kept between calls and shared by them, so two routes on one grid
 * must not be searched at the same time.
 */
#include "game/arena/walk_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <utility>

namespace game {
namespace {

constexpr int kStraight = 10;
constexpr int kDiagonal = 14;
// Squeezing past cover costs this many times walking in the open.
constexpr int kNearFactor = 4;

struct Step {
    int dc, dr, cost;
};
constexpr std::array<Step, 8> kSteps{{{1, 0, kStraight},
                                      {-1, 0, kStraight},
                                      {0, 1, kStraight},
                                      {0, -1, kStraight},
                                      {1, 1, kDiagonal},
                                      {1, -1, kDiagonal},
                                      {-1, 1, kDiagonal},
                                      {-1, -1, kDiagonal}}};

// The least a way between two cells can cost (every cell open).
int octile(int dc, int dr) {
    dc = std::abs(dc);
    dr = std::abs(dr);
    // For 5 columns and 2 rows this is 10 * 5 + 4 * 2 = 58, the same as two diagonal steps (28)
    // and three straight ones (30).
    return kStraight * std::max(dc, dr) + (kDiagonal - kStraight) * std::min(dc, dr);
}

}  // namespace

// Negative counts become 0 and give an empty grid. cells_ is sized from columns_ and rows_, so the
// class must declare those two before it.
WalkGrid::WalkGrid(zf::Vec3 min, int columns, int rows, float cellSize)
    : min_(min),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cellSize_(cellSize),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), Cell::Open) {}

int WalkGrid::indexOf(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
    return row * columns_ + column;
}

int WalkGrid::indexOf(zf::Vec3 point) const {
    if (cells_.empty()) return -1;
    const float c = std::floor((point.x - min_.x) / cellSize_);
    const float r = std::floor((point.z - min_.z) / cellSize_);
    // The negated form turns NaN away too, and the test comes before the casts because a float
    // outside the range of int has no defined conversion.
    if (!(c >= 0.0f && r >= 0.0f && c < static_cast<float>(columns_) && r < static_cast<float>(rows_))) return -1;
    return indexOf(static_cast<int>(c), static_cast<int>(r));
}

zf::Vec3 WalkGrid::centreOf(int index) const {
    const int c = index % columns_, r = index / columns_;
    return {min_.x + (static_cast<float>(c) + 0.5f) * cellSize_, min_.y, min_.z + (static_cast<float>(r) + 0.5f) * cellSize_};
}

// Columns and rows are compared apart: with 10 columns, cells 9 and 10 have neighbouring indices
// but lie at opposite ends of two rows. A cell counts as next to itself.
bool WalkGrid::nextTo(int a, int b) const {
    return std::abs(a % columns_ - b % columns_) <= 1 && std::abs(a / columns_ - b / columns_) <= 1;
}

bool WalkGrid::clearLine(zf::Vec3 a, zf::Vec3 b) const {
    const int start = indexOf(a), end = indexOf(b);
    if (start < 0 || end < 0) return true;
    // Every cell the segment passes through, in order (a grid walk that steps one cell at a
    // time, taking both cells when it passes exactly through a corner).
    const float x0 = (a.x - min_.x) / cellSize_, z0 = (a.z - min_.z) / cellSize_;
    const float dx = (b.x - a.x) / cellSize_, dz = (b.z - a.z) / cellSize_;
    int c = start % columns_, r = start / columns_;
    const int endC = end % columns_, endR = end / columns_;
    const int stepC = dx > 0.0f ? 1 : -1, stepR = dz > 0.0f ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    // Times run from 0 at a to 1 at b. With x0 = 2.25 and dx = 4, a column takes 0.25 and the
    // first border comes at 0.75 * 0.25 = 0.1875; an axis without movement gets infinity and is
    // not stepped.
    const float tDeltaC = dx != 0.0f ? std::abs(1.0f / dx) : kNever;
    const float tDeltaR = dz != 0.0f ? std::abs(1.0f / dz) : kNever;
    float tMaxC = dx != 0.0f ? (stepC > 0 ? std::floor(x0) + 1.0f - x0 : x0 - std::floor(x0)) * tDeltaC : kNever;
    float tMaxR = dz != 0.0f ? (stepR > 0 ? std::floor(z0) + 1.0f - z0 : z0 - std::floor(z0)) * tDeltaR : kNever;
    const auto blocks = [&](int cell) {
        return cell >= 0 && at(cell) == Cell::Wall && !nextTo(cell, start) && !nextTo(cell, end);
    };
    // At most one step per column and row crossed, so a rounding slip cannot run away.
    for (int guard = std::abs(endC - c) + std::abs(endR - r) + 2; guard > 0; --guard) {
        if (blocks(indexOf(c, r))) return false;
        if (c == endC && r == endR) return true;
        if (tMaxC < tMaxR) {
            c += stepC;
            tMaxC += tDeltaC;
        } else if (tMaxR < tMaxC) {
            r += stepR;
            tMaxR += tDeltaR;
        } else {
            if (blocks(indexOf(c + stepC, r)) || blocks(indexOf(c, r + stepR))) return false;
            c += stepC;
            r += stepR;
            tMaxC += tDeltaC;
            tMaxR += tDeltaR;
        }
    }
    return true;
}

std::vector<int> WalkGrid::route(zf::Vec3 from, zf::Vec3 to) const {
    const int start = indexOf(from), goal = indexOf(to);
    if (start < 0 || goal < 0) return {};
    const std::size_t n = cells_.size();
    // A cell's cost_ and from_ count only while its stamp_ equals search_, so a new search need
    // not clear the arrays.
    if (stamp_.size() != n) {
        stamp_.assign(n, 0);
        cost_.assign(n, 0);
        from_.assign(n, -1);
    }
    if (++search_ == 0) {  // the stamps wrapped: start them afresh
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        search_ = 1;
    }
    const int goalC = goal % columns_, goalR = goal / columns_;
    const auto heuristic = [&](int cell) { return octile(cell % columns_ - goalC, cell / columns_ - goalR); };
    // A walker pressed into cover stands in a wall cell: it may step out through the walls
    // around its own cell, and no further through any.
    const auto enterable = [&](int cell) { return cell >= 0 && (at(cell) != Cell::Wall || nextTo(cell, start)); };

    using Entry = std::pair<int, int>;  // estimated total, cell; the smaller cell first on ties
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    stamp_[static_cast<std::size_t>(start)] = search_;
    cost_[static_cast<std::size_t>(start)] = 0;
    from_[static_cast<std::size_t>(start)] = -1;
    open.push({heuristic(start), start});
    int reached = -1;
    while (!open.empty()) {
        const auto [estimate, cell] = open.top();
        open.pop();
        const int g = cost_[static_cast<std::size_t>(cell)];
        if (estimate - heuristic(cell) > g) continue;  // a stale entry, found cheaper since
        // A cell beside the goal will do unless it is a wall, so a goal standing inside cover can
        // still be approached.
        if (cell == goal || (nextTo(cell, goal) && at(cell) != Cell::Wall)) {
            reached = cell;
            break;
        }
        const int c = cell % columns_, r = cell / columns_;
        for (const Step& s : kSteps) {
            const int next = indexOf(c + s.dc, r + s.dr);
            if (!enterable(next) && next != goal) continue;
            // A diagonal step needs both cells beside it enterable, or the way would cut across
            // the corner of a wall.
            if (s.dc != 0 && s.dr != 0 && (!enterable(indexOf(c + s.dc, r)) || !enterable(indexOf(c, r + s.dr))))
                continue;
            // Cells that are not Open cost 40 or 56 instead of 10 or 14, so a longer way through
            // the open wins while its total stays lower.
            const int step = at(next) == Cell::Open ? s.cost : s.cost * kNearFactor;
            const int total = g + step;
            const auto i = static_cast<std::size_t>(next);
            if (stamp_[i] == search_ && cost_[i] <= total) continue;
            stamp_[i] = search_;
            cost_[i] = total;
            from_[i] = cell;
            open.push({total + heuristic(next), next});
        }
    }
    std::vector<int> cells;
    // Follows from_ back from the end and leaves out the start. The result is empty when no way
    // was found, and also when the search ended at the start itself.
    for (int cell = reached; cell >= 0 && cell != start; cell = from_[static_cast<std::size_t>(cell)]) cells.push_back(cell);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace game
