// The arena's floor plan, and the real zombie template finding its way round cover with it.
#include "game/arena/arena_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using Cell = WalkGrid::Cell;
using zf::test::GameHarness;

TEST(ArenaNavigationTest, ThePlanIsDrawnFromWhatStandsStillInAWalkersWay) {
    GameHarness h;
    ASSERT_NE(test::loadArena(h, R"([
        {"id": "Plan", "components": [{"type": "ArenaNavigation", "fields": {"size": [20, 0, 20]}}]},
        {"id": "Player", "tag": "Player", "position": [-6, 0, -6], "components": [
            {"type": "CapsuleMover", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}}]},
        {"id": "Floor", "position": [0, -1, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [20, 1, 20]}}]},
        {"id": "Wall", "position": [0, 0, 5], "rotation": [0, 90, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [1, 2, 8]}}]},
        {"id": "Kerb", "position": [-6, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.1, 0], "size": [2, 0.2, 2]}}]},
        {"id": "Beam", "position": [6, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 2.5, 0], "size": [2, 0.3, 2]}}]},
        {"id": "Crate", "position": [6, 0, -6], "components": [{"type": "RigidBody"},
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}]},
        {"id": "Zone", "position": [0, 0, -6], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}}]}
    ])"),
              nullptr);
    h.step();
    const ArenaNavigation* plan = h.scene().findComponent<ArenaNavigation>();
    ASSERT_NE(plan, nullptr);
    const WalkGrid& g = plan->grid();
    ASSERT_EQ(g.columns(), 40);
    ASSERT_EQ(g.rows(), 40);
    struct Case {
        const char* what;
        zf::Vec3 point;
        Cell cell;
    };
    // The wall, turned, covers x from -4 to 4 and z from 4.5 to 5.5.
    const Case cases[] = {
        {"in the wall", {2.1f, 0.0f, 5.1f}, Cell::Wall},
        {"against its face", {2.1f, 0.0f, 4.1f}, Cell::Wall},
        {"half a metre from its face", {2.1f, 0.0f, 3.9f}, Cell::Near},
        {"a metre and a half from it", {2.1f, 0.0f, 3.1f}, Cell::Open},
        {"past its end", {5.4f, 0.0f, 5.1f}, Cell::Open},
        {"on a kerb it steps over", {-6.1f, 0.0f, 0.1f}, Cell::Open},
        {"under a beam", {6.1f, 0.0f, 0.1f}, Cell::Open},
        {"at a crate that can be pushed", {6.1f, 0.0f, -5.9f}, Cell::Open},
        {"in a trigger", {0.1f, 0.0f, -5.9f}, Cell::Open},
        {"where the player stood", {-6.1f, 0.0f, -5.9f}, Cell::Open},
    };
    for (const Case& c : cases) EXPECT_EQ(g.at(g.indexOf(c.point)), c.cell) << c.what;
}

// A floor, a player at the origin, cover and the real zombie beyond it; with or without a plan.
std::string yard(const std::string& cover, zf::Vec3 zombie, bool planned) {
    std::string objects = R"([
        {"id": "Player", "tag": "Player", "components": [
            {"type": "CapsuleMover", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8, "layerMask": -513}}]},
        {"id": "Floor", "position": [0, -1, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [60, 1, 60]}}]},
        {"id": "z", "template": "arena_zombie", "position": [)" +
                          std::to_string(zombie.x) + ", 0, " + std::to_string(zombie.z) + "]}" + cover;
    if (planned) objects += R"(, {"id": "Plan", "components": [{"type": "ArenaNavigation", "fields": {"size": [60, 0, 60]}}]})";
    return objects + "]";
}

std::string box(const char* id, float x, float z, float sizeX, float sizeZ) {
    return std::string(R"(, {"id": ")") + id + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "fields": {"center": [0, 0.6, 0], "size": [)" +
           std::to_string(sizeX) + ", 1.2, " + std::to_string(sizeZ) + "]}}]}";
}

TEST(ArenaNavigationTest, AZombieGoesRoundCoverThatWouldHoldItForGood) {
    struct Case {
        const char* what;
        std::string cover;
        zf::Vec3 zombie;
    };
    const Case cases[] = {
        // Square across its way: walking straight at the player presses it into the middle.
        {"a low wall square across its way", box("Wall", 0, 5, 10, 0.6f), {0.0f, 0.0f, 9.0f}},
        // Open away from the player: every step toward it leads into the back of the pocket.
        {"a pocket it starts in",
         box("Back", 0, 5, 6, 0.6f) + box("Left", -3.3f, 7, 0.6f, 4.6f) + box("Right", 3.3f, 7, 0.6f, 4.6f),
         {0.5f, 0.0f, 6.5f}},
        // A long wall reached at a slant from near its middle, the player a little off its end.
        {"a long wall at a slant", box("Long", -4, 4, 16, 0.6f), {-6.0f, 0.0f, 12.0f}},
    };
    for (const Case& c : cases) {
        for (bool planned : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (planned ? ", with a plan" : ", without"));
            GameHarness h;
            ASSERT_NE(test::loadArena(h, yard(c.cover, c.zombie, planned)), nullptr);
            auto* zombie = h.scene().findComponent<ZombieCtrl>();
            ASSERT_NE(zombie, nullptr);
            const bool reached = h.runUntil([&] { return zombie->isAtking; }, 40.0);
            // Without a plan it is the fault the plan mends: the zombie stands pressed into cover.
            const zf::Vec3 at = zombie->object().position();
            EXPECT_EQ(reached, planned) << "it stands at " << at.x << ", " << at.z;
        }
    }
}

}  // namespace
}  // namespace game
