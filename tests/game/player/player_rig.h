/*
 * Builds a player that can walk, look and carry weapons, for tests that want no level file. The
 * constructor makes floor, body, camera and controller and wires them together; a test may then
 * add weapons to the scene, and calls settle() before it counts on firm ground. Time moves through
 * step(), in frames of fixed length, so frame counts in tests convert to seconds: 30 frames are
 * half a second. The harness is borrowed and has to outlive the rig.
 */
#pragma once
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "platform/anim/animation_state_machine.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "tests/support/game/game_harness.h"

namespace game::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A player built in code as the player template builds it, on a flat floor at y 0, in an
// empty scene of the real game.
struct PlayerRig {
    explicit PlayerRig(zf::test::GameHarness& harness) : h(harness), scene(harness.emptyScene("level", 2)) {
        scene.beginConstruction();
        auto& floorObject = scene.createObject("Terrain");
        // The floor's corner sits at -50 and its sides are 100 long, so x and z run from -50 to 50
        // with the player over the middle.
        floorObject.setPosition({-50.0f, 0.0f, -50.0f});
        auto& t = floorObject.add<zf::Terrain>();
        t.resolution = 2;
        t.size = {100.0f, 1.0f, 100.0f};
        floorObject.add<zf::TerrainCollider>();

        player = &scene.createObject("Player");
        player->setTag("Player");
        player->setLayer(8);
        mover = &player->add<zf::CapsuleMover>();
        // With its middle at 1 and a height of 2 the capsule reaches from 0 to 2, so the player's
        // origin is at its feet.
        mover->center = {0.0f, 1.0f, 0.0f};
        mover->radius = 0.4f;
        mover->height = 2.0f;
        audio = &player->add<zf::AudioSource>();
        selector = &player->add<zf::WeaponSelector>();
        turn = &player->add<playerrotate>();
        pc = &player->add<playercontroller>();

        camera = &scene.createObject("Main Camera", player);
        camera->setLocalPosition({0.0f, 1.75f, 0.0f});
        camera->add<zf::Camera>();
        view = &camera->add<camerarotate>();

        body = &scene.createObject("Body", player);
        body->add<zf::ClipPlayer>().clipSet = "player_body";
        body->add<zf::AnimationStateMachine>().controller = "player_body";

        pc->mycamera = camera;
        pc->recoilCamera = camera;
        pc->playermesh = body;
        pc->myAudioSource = audio;
        // Every layer but 8, the player's own layer set above; the two numbers have to change
        // together.
        pc->mask = ~(1 << 8);
        const auto& clips = harness.engine().get<zf::AudioClipLibrary>();
        pc->hurtsounds = {clips.find("hurt1"), clips.find("hurt2"), clips.find("hurt3")};
        scene.endConstruction();
        player->setPosition({0.0f, 0.05f, 0.0f});
    }

    zf::AnimationStateMachine& machine() { return *body->get<zf::AnimationStateMachine>(); }
    void step(int frames = 1) { h.step(frames, kFrame); }
    // Frames until the capsule stands on the floor.
    void settle() {
        // The wait ends after two seconds even if the capsule has not landed, so a test that
        // depends on the ground checks isGrounded() itself.
        h.runUntil([&] { return mover->isGrounded(); }, 2.0, kFrame);
        step();
    }
    // Presses a button for one frame.
    void tap(const char* name) {
        h.input().setHeld(name, true);
        step();
        h.input().setHeld(name, false);
        step();
    }

    zf::test::GameHarness& h;
    zf::Scene& scene;
    zf::SceneObject* player = nullptr;
    zf::SceneObject* camera = nullptr;
    zf::SceneObject* body = nullptr;
    zf::CapsuleMover* mover = nullptr;
    zf::AudioSource* audio = nullptr;
    zf::WeaponSelector* selector = nullptr;
    playerrotate* turn = nullptr;
    playercontroller* pc = nullptr;
    camerarotate* view = nullptr;
};

}  // namespace game::test
