// The player of the real level 1 file, driven through the input layer as a person would play.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/flow/game_play.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/terrain.h"
#include "platform/physics/capsule_mover.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kLevelOne = 2;

struct LevelOne : ::testing::Test {
    GameHarness h;
    playercontroller* pc = nullptr;
    zf::WeaponSelector* selector = nullptr;
    camerarotate* view = nullptr;

    void SetUp() override {
        h.load(kLevelOne);
        h.step();
        pc = h.scene().findComponent<playercontroller>();
        ASSERT_NE(pc, nullptr);
        selector = pc->object().get<zf::WeaponSelector>();
        ASSERT_NE(selector, nullptr);
        view = pc->recoilCamera->get<camerarotate>();
        ASSERT_NE(view, nullptr);
    }

    zf::SceneObject& player() { return pc->object(); }

    // Turns the body and tilts the view at a world point, as the look input would.
    void aimAt(zf::Vec3 point) {
        const zf::Vec3 eye = pc->recoilCamera->position();
        const zf::Vec3 d = point - eye;
        player().setEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
        view->rotationY = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    }

    bool cleared() {
        const zf::SceneObject* c = h.scene().findAny("ClearCanvas");
        return c && c->activeInScene();
    }
};

TEST_F(LevelOne, ThePlayerIsTheMainCameraAndStandsOnTheGround) {
    EXPECT_EQ(player().tag(), "Player");
    ASSERT_TRUE(h.runUntil([&] { return player().get<zf::CapsuleMover>()->isGrounded(); }, 2.0));
    EXPECT_NEAR(pc->recoilCamera->localPosition().y, pc->camerahighposition, 0.05f);
    EXPECT_EQ(selector->current()->name(), "Pistol");
    for (const creeper1* c : h.scene().findAllComponents<creeper1>()) EXPECT_EQ(c->player.get(), &player()) << "crawler";
}

TEST_F(LevelOne, WalkingForwardMovesAlongTheView) {
    const zf::Vec3 start = player().position();
    h.input().setAxis("Vertical", 1.0f);
    h.run(1.0);
    const zf::Vec3 moved = player().position() - start;
    EXPECT_NEAR(std::hypot(moved.x, moved.z), pc->normalspeed, 0.6f);
    h.input().setHeld("Fire2", true);
    h.run(1.0);
    EXPECT_TRUE(pc->running);
    h.input().setAxis("Vertical", 0.0f);
    h.input().setHeld("Fire2", false);
}

// The pause dialog hides the touch controls, and with them every way the player acts: keys,
// mouse and pad included (a paused run walked 8 units). Resuming gives them back.
TEST_F(LevelOne, WhilePausedNoInputReachesThePlayerItsViewOrItsWeapons) {
    ASSERT_TRUE(h.runUntil([&] { return player().get<zf::CapsuleMover>()->isGrounded(); }, 2.0));
    h.tapButton("PauseButton");
    h.step(2);
    ASSERT_TRUE(GamePlay::isPause);
    const zf::Vec3 at = player().position();
    const float yaw = player().eulerAngles().y;
    const float pitch = view->rotationY;
    const int weapon = selector->currentWeapon;
    const int shots = selector->shots;
    h.input().setAxis("Vertical", 1.0f);
    h.input().setAxis("Horizontal", 1.0f);
    h.input().setAxis("Mouse X", 3.0f);
    h.input().setAxis("Mouse Y", 3.0f);
    for (const char* b : {"Fire1", "Jump", "2", "ThrowGrenade"}) h.input().setHeld(b, true);
    h.run(1.0);
    EXPECT_LT(glm::length(player().position() - at), 0.01f);
    EXPECT_FLOAT_EQ(player().eulerAngles().y, yaw);
    EXPECT_FLOAT_EQ(view->rotationY, pitch);
    EXPECT_EQ(selector->currentWeapon, weapon);
    EXPECT_EQ(selector->shots, shots);
    for (const char* b : {"Fire1", "Jump", "2", "ThrowGrenade"}) h.input().setHeld(b, false);
    h.input().setAxis("Horizontal", 0.0f);
    h.input().setAxis("Mouse X", 0.0f);
    h.input().setAxis("Mouse Y", 0.0f);

    h.tapButton("ResumeButton");
    h.run(1.0);
    EXPECT_GT(glm::length(player().position() - at), 2.0f) << "walks again once play resumes";
    h.input().setAxis("Vertical", 0.0f);
}

// Shoots every body in turn with the assault rifle until the kill target is reached.
TEST_F(LevelOne, ShootingTheZombiesClearsTheLevel) {
    h.input().setHeld("2", true);
    h.step();
    h.input().setHeld("2", false);
    h.step();
    ASSERT_EQ(selector->current()->name(), "AssaultRifle");

    std::vector<zf::SceneObject*> bodies;
    for (creeper* z : h.scene().findAllComponents<creeper>()) bodies.push_back(&z->object());
    for (creeper1* c : h.scene().findAllComponents<creeper1>()) bodies.push_back(&c->object());
    const int target = h.scene().findComponent<GamePlay>()->total;
    const zf::Vec3 spawn = player().position();
    const zf::Terrain* terrain = zf::Terrain::active(h.scene());
    ASSERT_NE(terrain, nullptr);
    for (zf::SceneObject* body : bodies) {
        if (cleared()) break;
        // Step back from the body toward the spawn (the level keeps that way open), onto the
        // ground, and let the gun do the rest.
        zf::Vec3 back = spawn - body->position();
        back.y = 0.0f;
        zf::Vec3 at = body->position() + glm::normalize(back) * 7.0f;
        at.y = terrain->sampleHeight(at) + 0.2f;
        player().setPosition(at);
        h.step();
        auto alive = [&] {
            if (body->isDestroyed()) return false;
            if (const creeper* z = body->get<creeper>()) return !z->isKilled();
            if (const creeper1* c = body->get<creeper1>()) return c->hitpoints > 0.0f;
            return false;
        };
        const zf::Ref<zf::SceneObject> watched(body);
        h.input().setHeld("Fire1", true);
        const bool down = h.runUntil(
            [&] {
                if (!watched || !alive()) return true;
                GamePlay::playerHealth = 100.0f;  // what the pack bites away is not what this is about
                aimAt(watched->position() + zf::Vec3(0.0f, body->get<creeper1>() ? 0.4f : 1.0f, 0.0f));
                return false;
            },
            10.0);
        h.input().setHeld("Fire1", false);
        h.step(2);
        EXPECT_TRUE(down) << body->name() << " still stands";
    }
    h.step(2);
    EXPECT_GE(h.prefs().getInt("creeper"), target);
    EXPECT_TRUE(cleared());
    // A zombie takes nine rifle hits and a crawler two: the kills came from the gun.
    EXPECT_GE(selector->shots, 30) << "shots fired";
}

}  // namespace
}  // namespace game
