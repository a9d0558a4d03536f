/*
 * Small plans drawn as text become grids, and the tests ask them two things: whether a straight
 * line between two points is clear, and which cells a route passes through. Routes come back as
 * cell indices counted row by row, so the checks split them with % and / by the column count to
 * get column and row. A route is judged by rules its steps must keep rather than against one
 * expected path, so a change that picks another equally valid way still passes.
 */
#include "game/arena/walk_grid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace game {
namespace {

using Cell = WalkGrid::Cell;

// A plan drawn as text, one-metre cells, the first line the highest row (largest z): '#' a
// wall, '+' near, anything else open. The origin is the corner of the lowest row's first cell.
WalkGrid drawn(const std::vector<std::string>& rows) {
    // The width is taken from the first string alone, so a plan needs at least one row, and its
    // rows must be equally long.
    WalkGrid g({0.0f, 0.0f, 0.0f}, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), 1.0f);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Text reads downward while grid rows count up in z, so the strings are read from the
            // last one back: with 8 rows, grid row 5 is rows[2].
            const char ch = rows[rows.size() - 1 - r][c];
            g.set(g.indexOf(static_cast<int>(c), static_cast<int>(r)), ch == '#' ? Cell::Wall : ch == '+' ? Cell::Near : Cell::Open);
        }
    return g;
}

// The middle of cell (column, row).
zf::Vec3 at(float column, float row) { return {column + 0.5f, 0.0f, row + 0.5f}; }

TEST(WalkGridTest, ASightLineIsBlockedOnlyByWallsAwayFromItsEnds) {
    const WalkGrid g = drawn({
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
        "..#.......",
        ".#........",
        "..........",
    });
    struct Case {
        const char* what;
        zf::Vec3 a, b;
        bool clear;
    };
    // The straight wall stands in column 4, rows 4 to 6. Seen from column 1 it blocks, but from
    // column 3 it is the cell next to the start and is ignored. A line to x = 20 crosses the wall
    // too, yet counts as clear because its end is off the plan.
    const Case cases[] = {
        {"across the open", at(0, 0), at(9, 0), true},
        {"through the wall", at(1, 5), at(8, 5), false},
        {"past the wall's end", at(1, 7), at(8, 7), true},
        {"the same, the other way", at(8, 5), at(1, 5), false},
        {"from a walker pressed against it", at(3, 5), at(8, 5), true},
        {"to a target pressed against it", at(0, 5), at(5, 5), true},
        {"through the corner two diagonal walls share", {0.5f, 0.0f, 3.5f}, {3.5f, 0.0f, 0.5f}, false},
        {"leaving the plan", at(1, 5), {20.0f, 0.0f, 5.5f}, true},
        {"a point", at(4, 5), at(4, 5), true},
    };
    for (const Case& c : cases) EXPECT_EQ(g.clearLine(c.a, c.b), c.clear) << c.what;
}

TEST(WalkGridTest, ARouteGoesRoundCoverAndOutOfAPocket) {
    struct Case {
        const char* what;
        std::vector<std::string> plan;
        zf::Vec3 from, to;
        bool found;
    };
    // The pocket is open only at row 0, so the route from column 3, row 5 must first go down, away
    // from its goal, and come back up column 7.
    const Case cases[] = {
        {"round the end of a wall",
         {".......", "...#...", "...#...", "...#...", "......."}, at(0, 2), at(6, 2), true},
        {"out of a pocket open away from the goal",
         {"#######.", "#.....#.", "#.....#.", "#.....#.", "#.....#.", "#.....#.", "........"}, at(3, 5), at(7, 6),
         true},
        {"to a goal walled in", {".......", "..###..", "..#.#..", "..###..", "......."}, at(0, 0), at(3, 2), false},
        {"from a walker pressed into cover", {".......", "...##..", "...##..", "......."}, at(3, 2), at(6, 2), true},
        {"from outside the plan", {"...", "..."}, {-5.0f, 0.0f, 0.0f}, at(1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WalkGrid g = drawn(c.plan);
        const std::vector<int> route = g.route(c.from, c.to);
        ASSERT_EQ(!route.empty(), c.found);
        // The case that starts off the plan leaves here, so indexOf below is asked only about
        // points on the grid.
        if (!c.found) continue;
        // Step by step through cells a walker may take, to a cell at or next to the goal. Leaving
        // a wall cell it was pressed into, a walker may pass through the walls around that cell.
        const int start = g.indexOf(c.from);
        // Columns and rows are compared separately because neighbouring indices need not be
        // neighbouring cells: with 7 columns, 6 and 7 are the end of one row and the start of the
        // next. A cell counts as next to itself.
        const auto nextTo = [&](int a, int b) {
            return std::abs(a % g.columns() - b % g.columns()) <= 1 && std::abs(a / g.columns() - b / g.columns()) <= 1;
        };
        const auto passable = [&](int cell) { return g.at(cell) != Cell::Wall || nextTo(cell, start); };
        // Comparing the first entry with the start means a route must not list the cell the walker
        // already stands in.
        int previous = start;
        for (std::size_t i = 0; i < route.size(); ++i) {
            const int cell = route[i];
            EXPECT_TRUE(passable(cell)) << "step " << i;
            const int dc = cell % g.columns() - previous % g.columns(), dr = cell / g.columns() - previous / g.columns();
            EXPECT_TRUE(nextTo(cell, previous) && cell != previous) << "step " << i;
            // A diagonal step needs both cells beside it passable: from (2, 2) to (3, 3) those are
            // (3, 2) and (2, 3).
            if (dc != 0 && dr != 0) {
                EXPECT_TRUE(passable(g.indexOf(previous % g.columns() + dc, previous / g.columns()))) << "cut a corner";
                EXPECT_TRUE(passable(g.indexOf(previous % g.columns(), previous / g.columns() + dr))) << "cut a corner";
            }
            previous = cell;
        }
        const int goal = g.indexOf(c.to);
        EXPECT_LE(std::abs(previous % g.columns() - goal % g.columns()), 1);
        EXPECT_LE(std::abs(previous / g.columns() - goal / g.columns()), 1);
    }
}

TEST(WalkGridTest, ARouteSqueezesPastCoverOnlyWhenThereIsNoOpenWayNearBy) {
    // From the left end of a lane of near cells to its right end.
    struct Case {
        const char* what;
        std::vector<std::string> plan;
        bool throughTheLane;
    };
    // Beside open ground the way round through (1, 0), (2, 0), (3, 0) and (4, 1) takes four steps,
    // as the lane does, so what tips the choice is the dislike of near cells. Between walls the
    // lane is the only way, and near cells must still be usable.
    const Case cases[] = {
        {"beside open ground", {".....", ".+++.", "....."}, false},
        {"between walls", {"#####", "+++++", "#####"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WalkGrid g = drawn(c.plan);
        const std::vector<int> route = g.route(at(0, 1), at(4, 1));
        ASSERT_FALSE(route.empty());
        bool inTheLane = true;
        // A single cell outside row 1 is enough to count as leaving the lane.
        for (int cell : route) inTheLane = inTheLane && cell / g.columns() == 1;
        EXPECT_EQ(inTheLane, c.throughTheLane);
    }
}

}  // namespace
}  // namespace game
