// The bot's walking map: baked from a small level's colliders, it finds the way round a wall and
// through a door, and not through a door that stays shut.
#include "app/bot/level_map.h"

#include <gtest/gtest.h>

#include "game/enemies/door1.h"
#include "platform/physics/box_collider.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

using zf::test::GameHarness;

// A wall across the middle (x -10..6 at z 0, open past x 6), and a closed room round (20, 0)
// whose only doorway, on its west side, a door panel fills.
struct SmallLevel {
    explicit SmallLevel(GameHarness& h) {
        zf::Scene& s = h.emptyScene("level", 2);
        s.beginConstruction();
        wall(s, {-2.0f, 1.5f, 0.0f}, {16.0f, 3.0f, 0.4f});
        // The room: 6 by 6, walls 0.4 thick, a 2-unit doorway in the west wall.
        wall(s, {20.0f, 1.5f, 3.0f}, {6.4f, 3.0f, 0.4f});
        wall(s, {20.0f, 1.5f, -3.0f}, {6.4f, 3.0f, 0.4f});
        wall(s, {23.0f, 1.5f, 0.0f}, {0.4f, 3.0f, 6.0f});
        wall(s, {17.0f, 1.5f, 2.0f}, {0.4f, 3.0f, 2.0f});
        wall(s, {17.0f, 1.5f, -2.0f}, {0.4f, 3.0f, 2.0f});
        zf::SceneObject& doorway = s.createObject("Doorway");
        doorway.setPosition({16.0f, 0.0f, 0.0f});
        auto& volume = doorway.add<zf::BoxCollider>();
        volume.isTrigger = true;
        volume.center = {0.0f, 1.5f, 0.0f};
        volume.size = {3.0f, 3.0f, 3.0f};
        panel = &s.createObject("Panel", &doorway);
        panel->setLocalPosition({1.0f, 1.5f, 0.0f});
        panel->add<zf::BoxCollider>().size = {0.3f, 3.0f, 2.0f};
        door = &doorway.add<game::door1>();
        door->door = panel;
        door->moveposition = {0.0f, 0.0f, 2.5f};
        s.endConstruction();
        h.step(1);
    }
    static void wall(zf::Scene& s, zf::Vec3 at, zf::Vec3 size) {
        zf::SceneObject& o = s.createObject("Wall");
        o.setPosition(at);
        o.add<zf::BoxCollider>().size = size;
    }
    // Whether a way crosses the line z = 0 only at x beyond `x`.
    static bool crossesBeyond(const std::vector<zf::Vec3>& way, zf::Vec3 from, float x) {
        zf::Vec3 at = from;
        for (const zf::Vec3& p : way) {
            if ((at.z < 0.0f) != (p.z < 0.0f)) {
                const float t = at.z / (at.z - p.z);
                if (at.x + (p.x - at.x) * t < x) return false;
            }
            at = p;
        }
        return true;
    }

    zf::SceneObject* panel = nullptr;
    game::door1* door = nullptr;
};

TEST(LevelMapTest, FindsTheWayRoundAWallAndThroughADoor) {
    GameHarness h;
    SmallLevel level(h);
    const LevelMap map(h.scene());
    const NavGrid& grid = map.grid();
    ASSERT_EQ(map.doors().size(), 1u);
    EXPECT_EQ(grid.at(grid.cellOf({0.0f, 0.0f, 0.0f})), NavGrid::Cell::Wall);
    EXPECT_EQ(grid.at(grid.cellOf({17.0f, 0.0f, 0.0f})), NavGrid::Cell::Door);
    EXPECT_EQ(grid.at(grid.cellOf({0.0f, 0.0f, 5.0f})), NavGrid::Cell::Open);

    // Round the wall: from south to north of it, crossing only past its open end.
    const zf::Vec3 south{0.0f, 0.0f, -6.0f}, north{0.0f, 0.0f, 6.0f};
    const std::vector<zf::Vec3> round = grid.findPath(south, north, map.allDoors());
    ASSERT_FALSE(round.empty());
    EXPECT_TRUE(SmallLevel::crossesBeyond(round, south, 6.0f + LevelMap::kBodyRadius));
    EXPECT_NEAR(round.back().x, north.x, 1e-4f);
    EXPECT_NEAR(round.back().z, north.z, 1e-4f);
    for (std::size_t i = 1; i < round.size(); ++i)
        EXPECT_TRUE(grid.straightWay(grid.cellOf(round[i - 1]), grid.cellOf(round[i]), map.allDoors()));

    // Into the room: through the doorway when doors may be opened, no way while it stays shut.
    const zf::Vec3 inside{21.0f, 0.0f, 0.0f};
    const std::vector<zf::Vec3> in = grid.findPath({10.0f, 0.0f, -6.0f}, inside, map.allDoors());
    ASSERT_FALSE(in.empty());
    EXPECT_NEAR(in.back().x, inside.x, 1e-4f);
    EXPECT_EQ(map.doorsOpen(), std::vector<bool>{false});
    EXPECT_TRUE(grid.findPath({10.0f, 0.0f, -6.0f}, inside, map.doorsOpen()).empty());

    // A door whose panel has slid away lets the walker through.
    level.panel->setLocalPosition(level.door->startposition + level.door->moveposition);
    EXPECT_EQ(map.doorsOpen(), std::vector<bool>{true});
    EXPECT_FALSE(grid.findPath({10.0f, 0.0f, -6.0f}, inside, map.doorsOpen()).empty());
}

TEST(LevelMapTest, AStartOrEndInsideAWallIsMovedToTheNearestOpenCell) {
    NavGrid grid({10, 10}, 1.0f, {0.0f, 0.0f});
    for (int z = 0; z < 10; ++z) grid.set({5, z}, NavGrid::Cell::Wall);
    // Walled off completely: no way from one side to the other.
    EXPECT_TRUE(grid.findPath({1.5f, 0.0f, 5.5f}, {8.5f, 0.0f, 5.5f}, {}).empty());
    grid.set({5, 9}, NavGrid::Cell::Open);
    // From inside the wall to a point: the way starts beside it.
    const std::vector<zf::Vec3> way = grid.findPath({5.5f, 0.0f, 2.5f}, {8.5f, 0.0f, 2.5f}, {});
    ASSERT_FALSE(way.empty());
    EXPECT_NEAR(way.back().x, 8.5f, 1e-4f);
    // Outside the grid is wall.
    EXPECT_EQ(grid.at({-1, 0}), NavGrid::Cell::Wall);
    EXPECT_EQ(grid.at({10, 0}), NavGrid::Cell::Wall);
}

}  // namespace
}  // namespace app
