#pragma once
#include <vector>

#include "app/bot/nav_grid.h"

namespace zf {
class Scene;
class SceneObject;
}  // namespace zf

namespace game {
class door1;
}

namespace app {

// What a player learns of a level by looking round it once: where walls and props stand (a
// walking map baked from the level's solid colliders at the height a standing body fills),
// where its doors are, and how high the ground is. Baked when the level starts.
class LevelMap {
public:
    // A body of the player's width that stands on the ground.
    static constexpr float kBodyRadius = 0.45f;
    static constexpr float kCellSize = 0.5f;

    struct Door {
        game::door1* door = nullptr;
        // The middle of the doorway's trigger volume, where "Action" reaches the door.
        zf::Vec3 where{0.0f};
    };

    struct Ladder {
        // Where a climber stands to jump on, facing `facing`, and where the climb ends.
        zf::Vec3 foot{0.0f};
        zf::Vec3 facing{0.0f, 0.0f, 1.0f};
        zf::Vec3 top{0.0f};
    };

    LevelMap() = default;
    // Bakes the map of `scene` (its colliders must be in the physics world).
    explicit LevelMap(zf::Scene& scene);

    const NavGrid& grid() const { return grid_; }
    const std::vector<Door>& doors() const { return doors_; }
    const std::vector<Ladder>& ladders() const { return ladders_; }
    // The ladder whose top reaches a point above the ground, or null.
    const Ladder* ladderUpTo(zf::Vec3 point) const;
    // Which doors let a walker through now (a door whose panel has left its closed place).
    std::vector<bool> doorsOpen() const;
    // Every door counted as passable, for planning a way that opens doors on it.
    std::vector<bool> allDoors() const { return std::vector<bool>(doors_.size(), true); }
    // The ground's height under a point (0 without a terrain).
    float groundAt(zf::Vec3 p) const;

private:
    NavGrid grid_;
    std::vector<Door> doors_;
    std::vector<Ladder> ladders_;
    zf::Scene* scene_ = nullptr;
};

// Whether the door's panel stands in its closed place (or near it).
bool doorClosed(const game::door1& door);

}  // namespace app
