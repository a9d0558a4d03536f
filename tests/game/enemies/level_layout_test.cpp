// The places of the real level files: their props stand on the ground, and no layout holds a
// chasing zombie away from the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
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

// Every zombie of the level chases the player standing at the spawn; none may stand still for
// more than 10 s while it is still on its way.
TEST(LevelLayout, AZombieChasingAcrossEachLevelReachesThePlayer) {
    constexpr float kFrame = 1.0f / 30.0f;
    constexpr float kArrived = 6.0f;  // near enough: the ring round the player is full
    for (int scene = kFirstLevel; scene <= kLastLevel; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h;
        h.load(scene);
        h.step();
        zf::SceneObject* player = h.scene().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        struct Chaser {
            zf::SceneObject* body;
            zf::Vec3 last;
            float still = 0.0f, longest = 0.0f;
            bool arrived = false;
        };
        std::vector<Chaser> chasers;
        for (MarineTroopHitDownToRun* ai : h.scene().findAllComponents<MarineTroopHitDownToRun>()) {
            ai->zombieActivationDistance = 100000;
            ai->object().get<DeactivePat>()->activation_Distance = 100000;
            chasers.push_back({&ai->object(), ai->object().position()});
        }
        ASSERT_FALSE(chasers.empty());
        for (float t = 0.0f; t < 90.0f; t += 0.5f) {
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
            EXPECT_TRUE(c.arrived) << c.body->name() << " never reached the player; it ended at "
                                   << zf::distance(c.body->position(), player->position()) << " m";
            EXPECT_LE(c.longest, 10.0f) << c.body->name() << " stood still on its way";
        }
    }
}

}  // namespace
}  // namespace game
