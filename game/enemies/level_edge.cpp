#include "game/enemies/level_edge.h"

#include <algorithm>

#include "game/enemies/creeper1.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "platform/core/scene.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/terrain.h"

namespace game {

void LevelEdge::describe(zf::ClassBuilder<LevelEdge>& b) {
    b.field("walls", &LevelEdge::walls).field("reach", &LevelEdge::reach);
}

void LevelEdge::everyFrame() {
    zf::SceneObject* edge = walls.get();
    if (!edge || edge->activeSelf()) return;
    const zf::Terrain* terrain = edge->parent() ? edge->parent()->get<zf::Terrain>() : nullptr;
    if (!terrain) return;
    const zf::Vec3 lo = terrain->object().position(), hi = lo + terrain->size;
    bool near = false;
    const auto watch = [&](const zf::Component& c) {
        if (!c.isLive()) return;
        const zf::Vec3 p = c.object().position();
        near = near || std::min({p.x - lo.x, hi.x - p.x, p.z - lo.z, hi.z - p.z}) < reach;
    };
    for (const zf::CapsuleMover* m : scene().findAllComponents<zf::CapsuleMover>()) watch(*m);
    for (const MarineTroopHitDownToRun* z : scene().findAllComponents<MarineTroopHitDownToRun>()) watch(*z);
    for (const creeper1* c : scene().findAllComponents<creeper1>()) watch(*c);
    if (near) edge->setActive(true);
}

}  // namespace game
