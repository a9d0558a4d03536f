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
    // One walk over the objects by place; only those within reach are asked what they are, so a
    // level with a thousand objects pays a comparison each, not three casts of every component.
    const auto within = [&](const zf::Vec3& p) { return std::min({p.x - lo.x, hi.x - p.x, p.z - lo.z, hi.z - p.z}) < reach; };
    const auto watched = [](const zf::Component& c) {
        return dynamic_cast<const zf::CapsuleMover*>(&c) || dynamic_cast<const MarineTroopHitDownToRun*>(&c) ||
               dynamic_cast<const creeper1*>(&c);
    };
    bool near = false;
    for (const zf::SceneObject* o : scene().objects()) {
        if (o->isDestroyed() || !within(o->position())) continue;
        for (const auto& c : o->components())
            if (!c->isDestroyed() && c->isLive() && watched(*c)) near = true;
        if (near) break;
    }
    if (near) edge->setActive(true);
}

}  // namespace game
