// The real arena scene file, played through the mouse and the keyboard.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/arena_report.h"
#include "game/arena/fps_cam_ctrl.h"
#include "game/arena/gui_ctrl.h"
#include "game/arena/player_ctrl.h"
#include "game/arena/zombie_ctrl.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_label.h"
#include "platform/gui/texture_library.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kArena = 7;

float wrapDegrees(float d) { return std::remainder(d, 360.0f); }

// A player who turns the view with the mouse toward the torso of the nearest live zombie.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GameHarness& h) : h_(h) {
        body_ = h.scene().findAny("Player");
        eye_ = h.scene().findAny("Main Camera");
        pitch_ = eye_->get<FPSCamCtrl>();
    }

    ZombieCtrl* nearest() const {
        ZombieCtrl* best = nullptr;
        for (ZombieCtrl* z : h_.scene().findAllComponents<ZombieCtrl>())
            if (!z->isDead && (!best || zf::distance(z->object().position(), body_->position()) <
                                            zf::distance(best->object().position(), body_->position())))
                best = z;
        return best;
    }

    // Feeds this frame's mouse motion; false when there is no one to aim at.
    bool aim() {
        ZombieCtrl* z = nearest();
        if (!z) return false;
        zf::Vec3 lo, hi;
        if (!z->object().findChild("Spine")->get<zf::Collider>()->bounds(lo, hi)) return false;
        const zf::Vec3 to = (lo + hi) * 0.5f - eye_->position();
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
        h_.input().setAxis("Mouse X", wrapDegrees(yaw - body_->localEulerAngles().y));
        h_.input().setAxis("Mouse Y", pitch - pitch_->rotationY);
        return true;
    }

private:
    GameHarness& h_;
    zf::SceneObject* body_;
    zf::SceneObject* eye_;
    FPSCamCtrl* pitch_;
};

// The sight is a picture the game has, of the size the rect is worked out from; a missing one
// drew as a grey placeholder square.
TEST(ArenaRoads, TheSightIsARealPictureOfItsStatedSize) {
    zf::test::GameHarness h;
    h.load(kArena);
    const game::GUICtrl* gui = h.scene().findComponent<game::GUICtrl>();
    ASSERT_NE(gui, nullptr);
    const auto picture = h.runtime().gui().textures().find(gui->sightTexture.name);
    ASSERT_NE(picture, nullptr) << "\"" << gui->sightTexture.name << "\"";
    EXPECT_EQ(picture->width, gui->sightTextureWidth);
    EXPECT_EQ(picture->height, gui->sightTextureHeight);
}

TEST(ArenaRoads, AScriptedPlayerShootsAZombieDead) {
    GameHarness h;
    h.load(kArena);
    ASSERT_EQ(h.scene().name(), "arena");
    h.step();
    nlohmann::json start = app::arenaReport(&h.scene());
    ASSERT_FALSE(start.is_null());
    EXPECT_EQ(start["life"], 100);
    EXPECT_GE(start["released"].get<int>(), 1) << "the player starts beyond 40 units of some spawn point";

    ScriptedPlayer player(h);
    // Turn toward the nearest zombie first, then fire while tracking it.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(player.aim());
        h.step();
    }
    h.input().setHeld("Mouse0", true);
    const bool killed = h.runUntil(
        [&] {
            player.aim();
            return app::arenaReport(&h.scene())["dead"].get<int>() >= 1;
        },
        20.0);
    h.input().setHeld("Mouse0", false);
    ASSERT_TRUE(killed);

    nlohmann::json r = app::arenaReport(&h.scene());
    EXPECT_EQ(r["dead"], 1);
    EXPECT_GE(r["hits"]["Spine"].get<int>(), 5) << "five torso shots of 20 end a zombie of 100";
    EXPECT_GE(r["shots"].get<int>(), r["hits"]["Spine"].get<int>());
    h.step();
    EXPECT_EQ(h.scene().findAny("KillText")->get<zf::TextLabel>()->text, "Killed 1") << "the HUD counts it";
    EXPECT_EQ(r["alive"].get<int>() + r["dead"].get<int>(), r["released"].get<int>());
    ZombieCtrl* dead = nullptr;
    for (ZombieCtrl* z : h.scene().findAllComponents<ZombieCtrl>())
        if (z->isDead) dead = z;
    ASSERT_NE(dead, nullptr);
    h.run(2.0);
    EXPECT_EQ(dead->anim->currentState().name, "Death");
    EXPECT_GT(zf::distance(dead->object().position(), h.scene().findAny("Player")->position()), 1.3f)
        << "it died on its way in";
}

TEST(ArenaRoads, ZombiesThatReachAStillPlayerTakeLifeInStepsOfTwenty) {
    GameHarness h;
    h.load(kArena);
    const PlayerCtrl* player = h.scene().findComponent<PlayerCtrl>();
    ASSERT_NE(player, nullptr);
    std::vector<int> seen{player->life};
    const bool fell = h.runUntil(
        [&] {
            if (player->life != seen.back()) seen.push_back(player->life);
            return player->life == 0;
        },
        90.0);
    ASSERT_TRUE(fell);
    EXPECT_EQ(seen, (std::vector<int>{100, 80, 60, 40, 20, 0}));
    h.run(5.0);
    EXPECT_EQ(player->life, 0) << "the arena player never dies below 0";
    EXPECT_EQ(app::arenaReport(&h.scene())["dead"], 0);

    // The zombies go on swiping at a player with no life left; each swipe's effect goes when
    // its time is done, so the arena does not grow however long it stands.
    const std::size_t objects = h.scene().objectCount();
    h.run(30.0);
    EXPECT_LE(h.scene().objectCount(), objects + 8) << "from " << objects << " objects";
}

// Wherever the player stands (in the open, in the sandbag post, behind the container, in the
// ruin's corner, behind the car) every zombie the gates release walks round the cover between
// them and reaches the player, on several seeds (each zombie walks at its own speed), and none
// stands still on its way.
TEST(ArenaRoads, EveryZombieReachesAPlayerStandingAnywhereInTheYard) {
    struct Spot {
        const char* where;
        zf::Vec3 position;
    };
    const Spot spots[] = {
        {"the middle", {0.0f, 0.0f, 0.0f}},
        {"the sandbag post", {0.0f, 0.0f, -18.0f}},
        {"behind the container", {0.0f, 0.0f, 29.0f}},
        {"the ruin's corner", {-19.6f, 0.0f, 1.8f}},
        {"behind the car", {22.0f, 0.0f, 5.0f}},
    };
    constexpr double kLimit = 60.0;       // seconds from its release to reach the player
    constexpr double kStandingStill = 10.0;  // seconds in one spot while it walks
    for (unsigned long long seed : {1ull, 2ull, 3ull}) {
        for (const Spot& spot : spots) {
            SCOPED_TRACE(std::string(spot.where) + ", seed " + std::to_string(seed));
            GameHarness h(GameHarness::Options{.seed = seed});
            h.load(kArena);
            h.scene().findAny("Player")->setPosition(spot.position);
            struct Walker {
                zf::Vec3 mark;
                double markedAt;
                double released;
                bool reached = false;
            };
            std::map<const ZombieCtrl*, Walker> walkers;
            bool stuck = false;
            const bool allReached = h.runUntil(
                [&] {
                    const double now = h.engine().clock().time();
                    bool all = true;
                    for (const ZombieCtrl* z : h.scene().findAllComponents<ZombieCtrl>()) {
                        const zf::Vec3 at = z->object().position();
                        auto [it, added] = walkers.try_emplace(z, Walker{at, now, now});
                        Walker& w = it->second;
                        w.reached = w.reached || z->isAtking;
                        if (w.reached) continue;
                        all = false;
                        if (zf::distance(at, w.mark) > 0.5f) {
                            w.mark = at;
                            w.markedAt = now;
                        } else if (now - w.markedAt > kStandingStill) {
                            ADD_FAILURE() << "a zombie stands still at " << at.x << ", " << at.z;
                            stuck = true;
                        }
                        if (now - w.released > kLimit) stuck = true;
                    }
                    return (all && !walkers.empty()) || stuck;
                },
                kLimit + 30.0);
            EXPECT_TRUE(allReached && !stuck);
            EXPECT_FALSE(walkers.empty()) << "some gate is more than 40 units away";
            for (const auto& [z, w] : walkers)
                EXPECT_TRUE(w.reached) << "held at " << z->object().position().x << ", " << z->object().position().z;
        }
    }
}

}  // namespace
}  // namespace game
