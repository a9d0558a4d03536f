/*
 * Builds the scene the enemy tests run in: a player, an optional terrain, patrol points and fully
 * wired zombies. The ZombieRig constructor makes the empty scene and the player first, because
 * zombie() hands that player to the AI and the activation switch. The scene holds the objects,
 * while the rig and the Zombie struct only refer to them. The harness must therefore outlive the
 * rig, and the pointers are good only while that scene exists.
 */
#pragma once
#include <string>
#include <vector>

#include "game/enemies/creeper.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image.h"
#include "platform/gui/minimap_item.h"
#include "platform/kits/explodable.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "tests/support/game/game_harness.h"

namespace game::test {

// One zombie built in code the way the zombie template builds it.
// The frame time the enemy tests step at.
inline constexpr float kFrame = 1.0f / 60.0f;

// Shortcuts into one zombie's objects and components, owned by the scene. Copying the struct
// copies the pointers, so both copies refer to the same zombie.
struct Zombie {
    zf::SceneObject* root = nullptr;
    zf::SceneObject* model = nullptr;
    zf::SceneObject* bar = nullptr;
    MarineTroopHitDownToRun* ai = nullptr;
    PatrolBehavior* patrol = nullptr;
    DeactivePat* activation = nullptr;
    creeper* body = nullptr;
    // This and capsule stay null when the zombie is built without a body.
    zf::RigidBody* rigid = nullptr;
    zf::CapsuleCollider* capsule = nullptr;
    zf::AudioSource* audio = nullptr;
    zf::ClipPlayer* clips = nullptr;
    zf::Image* fill = nullptr;
    zf::MinimapItem* marker = nullptr;
};

// A level floor, a player and zombies in an empty scene of the real game (services, clips,
// sounds, animations). The floor is flat at y 0 unless heights are given.
class ZombieRig {
public:
    explicit ZombieRig(zf::test::GameHarness& harness) : harness_(harness), scene_(harness.emptyScene("level", 2)) {
        player = &scene_.createObject("Player");
        player->setTag("Player");
    }

    zf::Scene& scene() { return scene_; }

    // Placing the corner at -50 with a size of 100 centres the terrain on the world origin.
    // Heights are fractions of `height`, resolution x resolution of them: a resolution of 3 needs
    // 9 values, and a value of 1 with height 10 is a peak of 10.
    zf::Terrain& floor(std::vector<float> heights = {}, int resolution = 2, float height = 10.0f) {
        scene_.beginConstruction();
        auto& o = scene_.createObject("Terrain");
        o.setPosition({-50.0f, 0.0f, -50.0f});
        auto& t = o.add<zf::Terrain>();
        t.resolution = resolution;
        t.size = {100.0f, height, 100.0f};
        o.add<zf::TerrainCollider>();
        scene_.endConstruction();
        if (!heights.empty()) t.setHeights(resolution, std::move(heights));
        return t;
    }

    // The reference refers to an object in the scene, so its address can be stored in a patrol
    // list.
    zf::SceneObject& point(zf::Vec3 at) {
        auto& o = scene_.createObject("PatrolPoint");
        o.setPosition(at);
        return o;
    }

    // `chasing`: the AI is on and the patrol walker off, as after activation.
    Zombie zombie(zf::Vec3 at, bool chasing = true, bool withBody = true) {
        Zombie z;
        // Components are added and their fields filled before endConstruction, so the zombie is
        // completely wired when construction ends.
        scene_.beginConstruction();
        z.root = &scene_.createObject("Zombie");
        z.root->setTag("flesh");
        z.root->setPosition(at);
        if (withBody) {
            z.rigid = &z.root->add<zf::RigidBody>();
            z.rigid->mass = 70.0f;
            // Keeps physics from tipping the capsule over, so turning is left to the code that
            // sets the rotation.
            z.rigid->constraints = zf::kFreezeRotation;
            z.capsule = &z.root->add<zf::CapsuleCollider>();
            // Half of the height of 1.8, so the capsule spans y 0 to 1.8 and the root's origin
            // lies at the feet.
            z.capsule->center = {0.0f, 0.9f, 0.0f};
            z.capsule->radius = 0.35f;
            z.capsule->height = 1.8f;
        }
        z.audio = &z.root->add<zf::AudioSource>();
        z.marker = &z.root->add<zf::MinimapItem>();
        z.model = &scene_.createObject("Model", z.root);
        z.clips = &z.model->add<zf::ClipPlayer>();
        z.clips->clipSet = "zombie";
        for (const char* part : {"head", "armL", "armR"}) scene_.createObject(part, z.model).setLocalPosition({0.0f, 1.4f, 0.0f});
        auto& exploder = z.root->add<zf::Explodable>();
        exploder.model = z.model;
        z.bar = &scene_.createObject("HealthBar", z.root);
        z.bar->add<zf::Canvas>().worldSpace = true;
        // The fill image is a child of the bar, so it is hidden along with it.
        z.bar->setActive(false);
        z.fill = &scene_.createObject("HealthFill", z.bar).add<zf::Image>();

        z.patrol = &z.root->add<PatrolBehavior>();
        z.patrol->patrolWalkAnimationList = {{"walk"}};
        z.patrol->patrolIdleAnimationList = {{"idle"}};
        // The patrol gets the opposite of the AI's setting below, so exactly one of the two starts
        // enabled.
        z.patrol->setEnabled(!chasing);

        z.ai = &z.root->add<MarineTroopHitDownToRun>();
        z.ai->player = player;
        z.ai->playerForDist = player;
        z.ai->zombieForDist = z.root;
        z.ai->model = z.model;
        z.ai->moveAnim = {"run"};
        z.ai->attackAnim = {"attack"};
        z.ai->idleAnim = {"idle"};
        z.ai->zombieAttack1 = clip("zombie_attack");
        z.ai->healthDecrease = 2.0f;
        z.ai->attackDist = 2.0f;
        z.ai->setEnabled(chasing);

        z.activation = &z.root->add<DeactivePat>();
        // Added in both modes. It gets the patrol it turns off, the AI it turns on, and the two
        // objects whose distance decides the switch.
        z.activation->patr = z.patrol;
        z.activation->enemy = z.root;
        z.activation->Player = player;
        z.activation->AI = z.ai;

        z.body = &z.root->add<creeper>();
        z.body->destroye = z.marker;
        z.body->canvas = z.bar;
        z.body->img = z.fill;
        z.body->anims = z.clips;
        z.body->deadAnim = {"death"};
        z.body->model = z.model;
        z.body->patrol = z.patrol;
        z.body->marineAI = z.ai;
        z.body->activation = z.activation;
        // hurt1 fills two of the four slots, so two different indexes lead to the same sound.
        z.body->hurtSounds = {clip("hurt1"), clip("hurt1"), clip("hurt2"), clip("hurt3")};
        scene_.endConstruction();
        return z;
    }

    // Looks the name up in the engine's own library, the same one the game's services use.
    zf::AudioClipPtr clip(const std::string& name) { return harness_.engine().get<zf::AudioClipLibrary>().find(name); }

    // Public so that tests can move the player in and out of range. Zombies from one rig share it.
    zf::SceneObject* player = nullptr;

private:
    zf::test::GameHarness& harness_;
    zf::Scene& scene_;
};

}  // namespace game::test
