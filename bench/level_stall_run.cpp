// level_stall_run [SECONDS]: how long a chasing zombie stands still on its way to the player, per
// level. For each level and each place a player goes (the spawn, every health and ammunition
// pickup on the ground), every zombie is set chasing (noticing from any distance; one farther
// than its activation distance is held still, as the game holds it) twice: from
// where the level puts it, and from spots behind each piece of cover 4 m or more across, seen
// from the player. A zombie stands still when it moved less than 0.25 m in 0.5 s while more than
// 6 m from the player. Prints every stall past 10 s, and per level the longest stall, whose it
// was, where the player stood and where the zombie stopped, and how many zombies within their
// activation distance never arrived. Asserts nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/level_runtime.h"
#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/health_trigger.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/physics/collider.h"
#include "platform/physics/terrain.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kSample = 0.5f;
constexpr float kArrived = 6.0f;
constexpr float kCoverAcross = 4.0f;

struct Stall {
    float seconds = 0.0f;
    std::string zombie;
    zf::Vec3 player{0.0f}, at{0.0f};
    int lost = 0;  // zombies that never arrived
    int chases = 0;
};

struct Cover {
    zf::Vec3 center{0.0f};
    float half = 0.0f;
};

void frames(zf::Engine& engine, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.frame(kFrame);
}

// Pieces of cover: placed roots whose solid colliders reach 4 m or more across.
std::vector<Cover> coverOf(zf::Scene& scene) {
    std::vector<Cover> out;
    for (zf::SceneObject* o : scene.objects()) {
        if (o->parent() || o->get<zf::Terrain>() || o->get<game::creeper>() || o->get<game::creeper1>() || o->tag() == "Player")
            continue;
        zf::Vec3 lo(1e9f), hi(-1e9f);
        std::vector<zf::SceneObject*> open{o};
        while (!open.empty()) {
            zf::SceneObject* p = open.back();
            open.pop_back();
            for (zf::Collider* c : p->getAll<zf::Collider>()) {
                zf::Vec3 a, b;
                if (!c->isTrigger && c->bounds(a, b)) lo = glm::min(lo, a), hi = glm::max(hi, b);
            }
            for (zf::SceneObject* child : p->children()) open.push_back(child);
        }
        if (lo.x > hi.x) continue;
        const float across = std::max(hi.x - lo.x, hi.z - lo.z);
        if (across >= kCoverAcross) out.push_back({(lo + hi) * 0.5f, 0.5f * across});
    }
    return out;
}

// One chase of every zombie at the player standing at `spot`. In round -1 the zombies start
// where the level puts them; in round r zombie i starts behind piece r * zombies + i of the
// level's cover (and zombies left over stay out). True while cover is left for a later round.
bool chase(int level, zf::Vec3 spot, int round, double seconds, Stall& worst) {
    const bool behindCover = round >= 0;
    const auto rt = bench::loadLevel(level);
    zf::Engine& engine = rt->engine();
    engine.frame(kFrame);
    zf::Scene& scene = *engine.scene();
    zf::SceneObject* player = scene.findWithTag("Player");
    const zf::Terrain* terrain = zf::Terrain::active(scene);
    spot.y = terrain->sampleHeight(spot) + 0.1f;
    player->setPosition(spot);
    std::vector<game::MarineTroopHitDownToRun*> zombies = scene.findAllComponents<game::MarineTroopHitDownToRun>();
    const std::vector<Cover> cover = coverOf(scene);
    const std::size_t first = behindCover ? static_cast<std::size_t>(round) * zombies.size() : 0;
    if (behindCover) {
        std::size_t next = 0;
        for (std::size_t k = first; k < cover.size() && next < zombies.size(); ++k) {
            const Cover& c = cover[k];
            zf::Vec3 away = c.center - spot;
            away.y = 0.0f;
            if (glm::length(away) < 1e-3f) continue;
            zf::Vec3 p = c.center + glm::normalize(away) * (c.half + 1.5f);
            p.y = terrain->sampleHeight(p);
            zombies[next++]->object().setPosition(p);
        }
        zombies.resize(next);
    }
    for (game::MarineTroopHitDownToRun* ai : scene.findAllComponents<game::MarineTroopHitDownToRun>())
        ai->object().get<game::DeactivePat>()->activation_Distance = 100000;
    struct Chaser {
        const game::MarineTroopHitDownToRun* ai;
        zf::SceneObject* body;
        zf::Vec3 last;
        float still = 0.0f;
        bool arrived = false;
    };
    std::vector<Chaser> chasers;
    for (game::MarineTroopHitDownToRun* ai : zombies) chasers.push_back({ai, &ai->object(), ai->object().position()});
    for (double t = 0.0; t < seconds; t += kSample) {
        game::GamePlay::playerHealth = 100.0f;  // the player outlasts the crowd
        frames(engine, kSample);
        for (Chaser& c : chasers) {
            const zf::Vec3 p = c.body->position();
            const float d = zf::distance(p, player->position());
            if (d < kArrived) c.arrived = true;
            // Beyond its activation distance a zombie is held still on purpose: that is no stall.
            const bool held = d > static_cast<float>(c.ai->zombieActivationDistance);
            const bool moved = zf::distance(p, c.last) > 0.25f;
            c.still = moved || c.arrived || held ? 0.0f : c.still + kSample;
            // Every stall past 10 s is named once, where it ended up, for the layout to be mended there.
            if (c.still > 10.0f && c.still - kSample <= 10.0f)
                std::printf("  level%d: %s stands still at %.0f %.0f, player at %.0f %.0f%s\n", level, c.body->name().c_str(), p.x,
                            p.z, spot.x, spot.z, behindCover ? " (started behind cover)" : "");
            if (c.still > worst.seconds) {
                worst.seconds = c.still;
                worst.zombie = c.body->name();
                worst.player = spot;
                worst.at = p;
            }
            c.last = p;
        }
    }
    for (const Chaser& c : chasers)
        worst.lost += c.arrived || zf::distance(c.body->position(), player->position()) >
                                       static_cast<float>(c.ai->zombieActivationDistance)
                          ? 0
                          : 1;
    worst.chases += static_cast<int>(chasers.size());
    return first + zombies.size() < cover.size();
}

// Where a player goes: the spawn and every pickup on the ground.
std::vector<zf::Vec3> spotsOf(int level) {
    const auto rt = bench::loadLevel(level);
    zf::Scene& scene = *rt->engine().scene();
    const zf::Terrain* terrain = zf::Terrain::active(scene);
    std::vector<zf::Vec3> out{scene.findWithTag("Player")->position()};
    const auto add = [&](const zf::SceneObject& o) {
        const zf::Vec3 p = o.position();
        if (p.y - terrain->sampleHeight(p) < 1.0f) out.push_back(p);
    };
    for (game::HealthTrigger* h : scene.findAllComponents<game::HealthTrigger>()) add(h->object());
    for (zf::AmmoPickup* a : scene.findAllComponents<zf::AmmoPickup>()) add(a->object());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: level_stall_run [SECONDS > 0]\n");
        return 2;
    }
    for (int level = 1; level <= 5; ++level) {
        Stall worst;
        const std::vector<zf::Vec3> spots = spotsOf(level);
        for (const zf::Vec3& spot : spots) {
            chase(level, spot, -1, seconds, worst);  // from their places
            for (int round = 0, more = 1; more; ++round) more = chase(level, spot, round, seconds, worst) ? 1 : 0;
        }
        std::printf("level%d: %zu player spots, %d chases of %.0f s: longest stall %.1f s", level, spots.size(), worst.chases,
                    seconds, worst.seconds);
        if (worst.seconds > 0.0f)
            std::printf(" (%s, player at %.0f %.0f, stopped at %.0f %.0f)", worst.zombie.c_str(), worst.player.x, worst.player.z,
                        worst.at.x, worst.at.z);
        std::printf("; %d never arrived\n", worst.lost);
    }
    return 0;
}
