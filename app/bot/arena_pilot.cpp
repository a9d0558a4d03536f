/*
 * Turns the arena scene into look, move and trigger inputs, one frame at a time. play() takes the
 * eye from the shoot-ray origin, picks the nearest live zombie and hands it to aim_, then either
 * waits out the reaction time or turns at the delayed, slightly wrong point that aim_ believes in.
 * The order matters: setGains() comes before turnToward(), which divides by the gains, and see()
 * before ready() and believed(), which read what it stored.
 */
#include "app/bot/arena_pilot.h"

#include <cmath>

#include "game/arena/fps_cam_ctrl.h"
#include "game/arena/player_ctrl.h"
#include "game/arena/zombie_ctrl.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace app {
namespace {

// A zombie nearer than this is about to swipe: step back from it.
constexpr float kReach = 4.0f;

}  // namespace

void ArenaPilot::play(zf::Engine& engine, zf::Scene& scene) {
    const game::PlayerCtrl* arms = scene.findComponent<game::PlayerCtrl>();
    const zf::SceneObject* view = arms ? arms->shootRayOrigin.get() : nullptr;
    if (!view) {
        state_ = "waiting";
        return;
    }
    const double now = engine.clock().time();
    // A frame time of zero would make each turn step zero, so a sixtieth of a second stands in.
    const float dt = engine.clock().frameTime() > 0.0f ? engine.clock().frameTime() : 1.0f / 60.0f;
    // The arena turns by whole degrees of mouse movement, summed over the objects that turn.
    float yawGain = 0.0f, pitchGain = 0.0f;
    for (const game::FPSCamCtrl* c : scene.findAllComponents<game::FPSCamCtrl>()) {
        yawGain += c->sensitivityX;
        pitchGain += c->sensitivityY;
    }
    aim_.setGains(yawGain, pitchGain);

    const zf::Vec3 eye = view->position();
    const game::ZombieCtrl* nearest = nullptr;
    float best = 1e9f;
    for (const game::ZombieCtrl* z : scene.findAllComponents<game::ZombieCtrl>()) {
        if (z->isDead || z->life <= 0 || !z->object().activeInScene()) continue;
        const float d = glm::length(z->object().position() - eye);
        if (d < best) best = d, nearest = z;
    }
    zf::Vec3 point(0.0f);
    if (nearest) {
        // A strong hand goes for the head.
        const char* part = skill_.level >= 0.7f ? "Head" : "Spine";
        const zf::SceneObject* bone = nearest->object().findChild(part);
        point = bone ? bone->position() : nearest->object().position() + zf::Vec3(0.0f, 1.3f, 0.0f);
    }
    // Called without a zombie too: that clears the old target and its history, so the next one
    // costs a fresh reaction time.
    aim_.see(nearest ? &nearest->object() : nullptr, point, now, dt);
    target_ = nearest ? nearest->object().name() : "";
    if (!nearest || !aim_.ready(now)) {
        state_ = nearest ? "turning" : "waiting";
        // Zeroed first because turnToward() sets the same axes; the other way round would cancel
        // the turn.
        hands_.look(0.0f, 0.0f);
        if (nearest) aim_.turnToward(eye, view->forward(), point, dt, 2.0f);
        hands_.move(0.0f, 0.0f);
        hands_.hold("Mouse0", false);
        return;
    }
    // The angle that 0.2 units spans at the zombie's distance, but at least 0.8 degrees: about 2.3
    // degrees at 5 units, while at 20 units the 0.57 degrees is raised to 0.8.
    const float tolerance = std::max(0.8f, glm::degrees(std::atan2(0.2f, std::max(best, 0.5f))));
    const bool onTarget = aim_.turnToward(eye, view->forward(), aim_.believed(eye), dt, tolerance);
    hands_.hold("Mouse0", onTarget);
    state_ = best < kReach ? "backing off" : "fighting";
    hands_.move(0.0f, best < kReach ? -1.0f : 0.0f);
}

}  // namespace app
