// The places of the real level files: their props stand on the ground, and no layout holds a
// chasing zombie away from the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "game/enemies/simple_translate.h"
#include "game/flow/game_play.h"
#include "platform/physics/collider.h"
#include "platform/physics/terrain.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kFirstLevel = 2, kLastLevel = 6;

bool hasCollider(const zf::SceneObject& o) {
    if (o.get<zf::Collider>()) return true;
    return std::any_of(o.children().begin(), o.children().end(), [](const zf::SceneObject* c) { return hasCollider(*c); });
}

TEST(LevelLayout, EveryPropStandsOnTheGround) {
    // How far above the ground a piece's root may be: pickups hover a little, the jet lies on its belly.
    const std::map<std::string, float> hover{{"AmmoBox", 0.3f}, {"HealthPickup", 0.6f}, {"Jet", 0.7f}};
    for (int scene = kFirstLevel; scene <= kLastLevel; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h;
        h.load(scene);
        zf::Scene& s = h.scene();
        const zf::Terrain* terrain = zf::Terrain::active(s);
        ASSERT_NE(terrain, nullptr);
        int props = 0;
        for (zf::SceneObject* o : s.objects()) {
            // Placed pieces: roots with cover of their own, not the living or the player.
            if (o->parent() || o->get<zf::Terrain>() || o->get<creeper>() || o->get<creeper1>() || o->get<SimpleTranslate>() ||
                o->tag() == "Player" || !hasCollider(*o))
                continue;
            ++props;
            const float above = o->position().y - terrain->sampleHeight(o->position());
            const auto it = hover.find(o->name());
            EXPECT_LE(above, it == hover.end() ? 0.05f : it->second) << o->name() << " floats";
            EXPECT_GE(above, -1.5f) << o->name() << " is buried";
        }
        EXPECT_GE(props, 20) << "a place needs cover";
    }
}

// Whoever runs or jumps at a level's edge stays on its ground: the player from each side, and a
// zombie whose rounds lead out past it.
TEST(LevelLayout, NoOneLeavesALevelOverItsEdge) {
    for (int scene = kFirstLevel; scene <= kLastLevel; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h;
        h.load(scene);
        h.step();
        zf::SceneObject* player = h.scene().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const zf::Terrain* terrain = zf::Terrain::active(h.scene());
        ASSERT_NE(terrain, nullptr);
        const zf::Vec3 lo = terrain->object().position(), hi = lo + zf::Vec3(terrain->size.x, 0.0f, terrain->size.z);
        const zf::Vec3 middle = (lo + hi) * 0.5f;
        // The walls stand only once someone nears the edge: a fight in the middle runs as before.
        const zf::SceneObject* walls = h.scene().findAny("Edge");
        ASSERT_NE(walls, nullptr);
        h.run(1.0);
        EXPECT_FALSE(walls->activeInScene());
        const auto onTheGround = [&](const zf::SceneObject& o) {
            const zf::Vec3 p = o.position();
            return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z && p.y > terrain->sampleHeight(p) - 1.0f;
        };
        struct Side {
            const char* name;
            zf::Vec3 out;
        };
        for (const Side& side : {Side{"east", {1, 0, 0}}, Side{"west", {-1, 0, 0}}, Side{"north", {0, 0, 1}}, Side{"south", {0, 0, -1}}}) {
            SCOPED_TRACE(side.name);
            zf::Vec3 at = middle + side.out * (0.5f * terrain->size.x - 3.0f);
            at.y = terrain->sampleHeight(at) + 0.2f;
            player->setPosition(at);
            player->setEulerAngles({0.0f, glm::degrees(std::atan2(side.out.x, side.out.z)), 0.0f});
            GamePlay::playerHealth = 100.0f;
            h.input().setAxis("Vertical", 1.0f);
            h.input().setHeld("Fire2", true);
            for (int i = 0; i < 8; ++i) {
                h.input().setHeld("Jump", i % 2 == 0);
                h.run(0.5);
            }
            h.input().setAxis("Vertical", 0.0f);
            h.input().setHeld("Fire2", false);
            h.input().setHeld("Jump", false);
            EXPECT_TRUE(walls->activeInScene());
            EXPECT_TRUE(onTheGround(*player)) << "the player ended at " << player->position().x << " " << player->position().y
                                              << " " << player->position().z;
        }

        // A zombie on its rounds, every point of them out past the edge; the player stays away.
        player->setPosition(middle + zf::Vec3(0.0f, terrain->sampleHeight(middle) + 0.2f, 0.0f));
        std::vector<MarineTroopHitDownToRun*> zombies = h.scene().findAllComponents<MarineTroopHitDownToRun>();
        ASSERT_FALSE(zombies.empty());
        MarineTroopHitDownToRun* ai = zombies.front();
        const PatrolBehavior* walker = ai->object().get<PatrolBehavior>();
        ASSERT_NE(walker, nullptr);
        zf::Vec3 from = hi - zf::Vec3(3.0f, 0.0f, 0.5f * terrain->size.z);
        from.y = terrain->sampleHeight(from);
        ai->object().setPosition(from);
        for (const auto& point : walker->patrolPoints) point->setPosition(from + zf::Vec3(30.0f, 0.0f, 0.0f));
        for (int i = 0; i < 30; ++i) {
            GamePlay::playerHealth = 100.0f;
            h.run(0.5, 1.0f / 30.0f);
        }
        EXPECT_TRUE(onTheGround(ai->object())) << "the zombie ended at " << ai->object().position().x << " "
                                               << ai->object().position().z;
    }
}

// Big cover: placed roots whose solid colliders reach 4 m or more across (huts, containers,
// ruins, set pieces, cars), with their middle and half their width.
std::vector<std::pair<zf::Vec3, float>> bigCover(zf::Scene& s) {
    std::vector<std::pair<zf::Vec3, float>> out;
    for (zf::SceneObject* o : s.objects()) {
        if (o->parent() || o->get<zf::Terrain>() || o->get<creeper>() || o->get<creeper1>() || o->tag() == "Player") continue;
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
        const float across = std::max(hi.x - lo.x, hi.z - lo.z);
        if (lo.x <= hi.x && across >= 4.0f) out.emplace_back((lo + hi) * 0.5f, 0.5f * across);
    }
    return out;
}

// Every zombie of the level chases the player standing at the spawn, from where the level puts
// it and again from just behind each piece of big cover (seen from the spawn: the far side of a
// hut or a container, where a zombie pushing straight at the player meets its wall). None may
// stand still for more than 10 s while it is still on its way.
TEST(LevelLayout, AZombieChasingAcrossEachLevelReachesThePlayer) {
    constexpr float kFrame = 1.0f / 30.0f;
    constexpr float kArrived = 6.0f;  // near enough: the ring round the player is full
    for (int scene = kFirstLevel; scene <= kLastLevel; ++scene) {
        // Round -1: from their places; round r: zombie i behind cover piece r * zombies + i.
        int rounds = 1;
        for (int round = -1; round < rounds; ++round) {
            const bool behindCover = round >= 0;
            SCOPED_TRACE("scene " + std::to_string(scene) + (behindCover ? ", from behind cover, round " + std::to_string(round) : ", from their places"));
            GameHarness h;
            h.load(scene);
            h.step();
            zf::SceneObject* player = h.scene().findWithTag("Player");
            ASSERT_NE(player, nullptr);
            const zf::Terrain* terrain = zf::Terrain::active(h.scene());
            std::vector<MarineTroopHitDownToRun*> zombies = h.scene().findAllComponents<MarineTroopHitDownToRun>();
            for (MarineTroopHitDownToRun* ai : zombies) {
                ai->zombieActivationDistance = 100000;
                ai->object().get<DeactivePat>()->activation_Distance = 100000;
            }
            const auto cover = bigCover(h.scene());
            ASSERT_GE(cover.size(), 2u) << "a place has big cover";
            ASSERT_FALSE(zombies.empty());
            rounds = static_cast<int>((cover.size() + zombies.size() - 1) / zombies.size());
            if (behindCover) {
                std::size_t placed = 0;
                for (std::size_t i = 0; i < zombies.size() && round * zombies.size() + i < cover.size(); ++i, ++placed) {
                    const auto& [middle, half] = cover[round * zombies.size() + i];
                    zf::Vec3 away = middle - player->position();
                    away.y = 0.0f;
                    zf::Vec3 at = middle + glm::normalize(away) * (half + 1.5f);
                    at.y = terrain->sampleHeight(at);
                    zombies[i]->object().setPosition(at);
                }
                zombies.resize(placed);
            }
            struct Chaser {
                zf::SceneObject* body;
                zf::Vec3 start, last;
                float still = 0.0f, longest = 0.0f;
                bool arrived = false;
            };
            std::vector<Chaser> chasers;
            for (MarineTroopHitDownToRun* ai : zombies) {
                const zf::Vec3 p = ai->object().position();
                chasers.push_back({&ai->object(), p, p});
            }
            ASSERT_FALSE(chasers.empty());
            for (float t = 0.0f; t < 60.0f; t += 0.5f) {
                GamePlay::playerHealth = 100.0f;  // the player outlasts the crowd
                h.run(0.5, kFrame);
                for (Chaser& c : chasers) {
                    const zf::Vec3 p = c.body->position();
                    if (zf::distance(p, player->position()) < kArrived) c.arrived = true;
                    const bool moved = zf::distance(p, c.last) > 0.25f;
                    c.still = moved || c.arrived ? 0.0f : c.still + 0.5f;
                    c.longest = std::max(c.longest, c.still);
                    c.last = p;
                }
            }
            for (const Chaser& c : chasers) {
                SCOPED_TRACE(c.body->name() + " from " + std::to_string(c.start.x) + " " + std::to_string(c.start.z));
                EXPECT_TRUE(c.arrived) << "never reached the player; it ended at "
                                       << zf::distance(c.body->position(), player->position()) << " m";
                EXPECT_LE(c.longest, 10.0f) << "stood still on its way";
            }
        }
    }
}

}  // namespace
}  // namespace game
