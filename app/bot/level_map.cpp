#include "app/bot/level_map.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/door1.h"
#include "game/player/playercontroller.h"
#include "platform/core/scene.h"
#include "platform/kits/ladder_volume.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace app {
namespace {

// Heights above the ground that a standing body fills: from above a step to a little over the head
// (a doorway the player cannot stand up in is a wall).
constexpr float kProbeHeights[] = {0.85f, 1.6f};
// How far the map reaches beyond the colliders when there is no terrain to bound it.
constexpr float kMargin = 30.0f;
// How far in front of a ladder a climber stands to jump on.
constexpr float kLadderStep = 0.8f;
// How far from a ladder's top a place counts as reached by it.
constexpr float kLadderReach = 5.0f;

// A creature (a zombie, a crawler, the player) moves: it is no wall.
bool partOfCreature(const zf::SceneObject* o) {
    for (; o; o = o->parent())
        if (o->get<game::creeper>() || o->get<game::creeper1>() || o->get<game::playercontroller>()) return true;
    return false;
}

bool isWall(const zf::Collider& c) {
    if (c.isTrigger || !c.isInWorld()) return false;
    if (dynamic_cast<const zf::TerrainCollider*>(&c) || dynamic_cast<const zf::CapsuleMover*>(&c)) return false;
    return !partOfCreature(&c.object());
}

}  // namespace

bool doorClosed(const game::door1& door) {
    const zf::SceneObject* panel = door.door.get();
    if (!panel) return false;
    const float travel = glm::length(door.moveposition);
    return glm::length(panel->localPosition() - door.startposition) < std::max(0.3f, travel * 0.5f);
}

LevelMap::LevelMap(zf::Scene& scene) : scene_(&scene) {
    zf::PhysicsWorld& world = zf::PhysicsWorld::of(scene);

    // Doors first: their panels' colliders mark doorways, not walls.
    std::map<const zf::Collider*, int> doorOf;
    for (game::door1* d : scene.findAllComponents<game::door1>()) {
        const zf::SceneObject* panel = d->door.get();
        if (!panel) continue;
        const int index = static_cast<int>(doors_.size());
        Door entry{d, d->object().position()};
        for (zf::Collider* c : scene.findAllComponents<zf::Collider>()) {
            zf::Vec3 lo, hi;
            if (c->isTrigger && &c->object() == &d->object() && c->bounds(lo, hi)) entry.where = (lo + hi) * 0.5f;
            for (const zf::SceneObject* o = &c->object(); o; o = o->parent())
                if (o == panel && !c->isTrigger) doorOf[c] = index;
        }
        doors_.push_back(entry);
    }

    for (const zf::LadderVolume* l : scene.findAllComponents<zf::LadderVolume>()) {
        const zf::SceneObject& o = l->object();
        // The climber stands in front of the rungs and faces them (the ladder's back).
        const zf::Vec3 front = o.rotation() * zf::Vec3(0.0f, 0.0f, 1.0f);
        ladders_.push_back({o.position() + o.rotation() * (l->bottom * o.lossyScale()) + front * kLadderStep, -front,
                            o.position() + o.rotation() * (l->top * o.lossyScale())});
    }

    std::vector<zf::Collider*> walls;
    zf::Vec3 lo(1e9f), hi(-1e9f);
    for (zf::Collider* c : scene.findAllComponents<zf::Collider>()) {
        if (!isWall(*c)) continue;
        zf::Vec3 a, b;
        if (!c->bounds(a, b)) continue;
        walls.push_back(c);
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    const zf::Terrain* terrain = world.activeTerrain();
    zf::Vec3 areaLo = lo - zf::Vec3(kMargin), areaHi = hi + zf::Vec3(kMargin);
    if (terrain) {
        zf::Vec3 a, b;
        const auto* tc = terrain->object().get<zf::TerrainCollider>();
        if (tc && tc->bounds(a, b)) {
            areaLo = a;
            areaHi = b;
        }
    }
    if (walls.empty() && !terrain) areaLo = areaHi = zf::Vec3(0.0f);
    const Vec2Int size{static_cast<int>(std::ceil((areaHi.x - areaLo.x) / kCellSize)) + 1,
                       static_cast<int>(std::ceil((areaHi.z - areaLo.z) / kCellSize)) + 1};
    grid_ = NavGrid(size, kCellSize, {areaLo.x, areaLo.z});

    // Only cells near a collider can be walled: probe those, each once.
    std::vector<bool> probed(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), false);
    for (const zf::Collider* wall : walls) {
        zf::Vec3 a, b;
        wall->bounds(a, b);
        const Vec2Int c0 = grid_.cellOf(a - zf::Vec3(kBodyRadius));
        const Vec2Int c1 = grid_.cellOf(b + zf::Vec3(kBodyRadius));
        for (int z = std::max(0, c0.y); z <= std::min(size.y - 1, c1.y); ++z)
            for (int x = std::max(0, c0.x); x <= std::min(size.x - 1, c1.x); ++x) {
                const std::size_t i = static_cast<std::size_t>(z) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x);
                if (probed[i]) continue;
                probed[i] = true;
                zf::Vec3 centre = grid_.centreOf({x, z});
                centre.y = terrain ? terrain->sampleHeight(centre) : 0.0f;
                int door = -1;
                bool blocked = false;
                for (float h : kProbeHeights)
                    for (zf::Collider* hit : world.overlapSphere(centre + zf::Vec3(0.0f, h, 0.0f), kBodyRadius, zf::kAllLayers)) {
                        if (auto d = doorOf.find(hit); d != doorOf.end()) door = d->second;
                        else if (isWall(*hit)) blocked = true;
                    }
                if (blocked) grid_.set({x, z}, NavGrid::Cell::Wall);
                else if (door >= 0) grid_.setDoor({x, z}, door);
            }
    }
}

std::vector<bool> LevelMap::doorsOpen() const {
    std::vector<bool> out;
    for (const Door& d : doors_) out.push_back(!d.door->isDestroyed() && !doorClosed(*d.door));
    return out;
}

const LevelMap::Ladder* LevelMap::ladderUpTo(zf::Vec3 point) const {
    const Ladder* best = nullptr;
    float nearest = kLadderReach;
    for (const Ladder& l : ladders_) {
        const float d = std::hypot(point.x - l.top.x, point.z - l.top.z);
        if (d < nearest && std::abs(point.y - l.top.y) < 2.5f) nearest = d, best = &l;
    }
    return best;
}

float LevelMap::groundAt(zf::Vec3 p) const {
    if (!scene_) return 0.0f;
    const zf::Terrain* terrain = zf::PhysicsWorld::of(*scene_).activeTerrain();
    return terrain ? terrain->sampleHeight(p) : 0.0f;
}

}  // namespace app
