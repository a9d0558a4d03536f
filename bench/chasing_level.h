#pragma once
// A real level with N zombies chasing the player: each frame runs their AI, body, patrol walker
// (off while chasing) and activation switch, and the physics that carries them. Zombies start on
// a ring 20 to 55 units out (inside the activation distance, out of reach); placeOnRing puts them
// back there. Shared by the horde benchmark and the run that prints where the horde ends up.
#include <cmath>
#include <memory>
#include <vector>

#include "bench/level_runtime.h"
#include "game/enemies/creeper.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

struct ChasingLevel {
    ChasingLevel(int zombies, bool physics) {
        runtime = loadLevel(1);
        zf::Scene& scene = *runtime->engine().scene();
        terrain = zf::Terrain::active(scene);
        player = scene.findAny("Player");
        std::vector<zf::SceneObject*> originals;
        for (game::creeper* z : scene.findAllComponents<game::creeper>()) originals.push_back(&z->object());
        zf::SceneObject& pattern = *originals.front();
        // Spawned straight onto the ring: a thousand bodies made in one place would overlap in
        // every pair, which the physics then has to take apart one body at a time.
        for (int i = 0; i < zombies; ++i) {
            zf::SceneObject& z = scene.spawn(pattern, ringPoint(i, zombies), zf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            z.get<game::PatrolBehavior>()->setEnabled(false);
            z.get<game::MarineTroopHitDownToRun>()->setEnabled(true);
            if (!physics) {
                // The zombie code still runs in full; only the physics of its body is gone.
                z.get<zf::RigidBody>()->setEnabled(false);
                z.get<zf::CapsuleCollider>()->setEnabled(false);
            }
            chasers.push_back(&z);
        }
        for (zf::SceneObject* o : originals) scene.destroy(*o);
        placeOnRing();
        runtime->engine().frame(kFrame);
    }

    // A golden-angle spiral over the ring keeps neighbours about three units apart at 1,000.
    zf::Vec3 ringPoint(int i, int count) const {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float radius = std::sqrt(20.0f * 20.0f + t * (55.0f * 55.0f - 20.0f * 20.0f));
        const float angle = 2.39996323f * static_cast<float>(i);
        zf::Vec3 p = player->position() + zf::Vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        p.y = terrain ? terrain->sampleHeight(p) : 0.0f;
        return p;
    }

    void placeOnRing() {
        for (std::size_t i = 0; i < chasers.size(); ++i) {
            const zf::Vec3 p = ringPoint(static_cast<int>(i), static_cast<int>(chasers.size()));
            chasers[i]->setPosition(p);
            // A move still pending from the last frame would win over the teleport.
            if (auto* body = chasers[i]->get<zf::RigidBody>()) {
                body->moveTo(p);
                body->setVelocity(zf::Vec3(0.0f));
            }
        }
    }

    int activeChasers() const {
        int n = 0;
        for (zf::SceneObject* z : chasers)
            if (z->get<game::MarineTroopHitDownToRun>()->isLive() &&
                zf::distance(z->position(), player->position()) > 2.0f)
                ++n;
        return n;
    }

    std::unique_ptr<app::GameRuntime> runtime;
    zf::Terrain* terrain = nullptr;
    zf::SceneObject* player = nullptr;
    std::vector<zf::SceneObject*> chasers;
};

}  // namespace bench
