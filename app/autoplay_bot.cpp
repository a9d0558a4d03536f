#include "app/autoplay_bot.h"

#include <cmath>
#include <glm/glm.hpp>
#include <limits>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "platform/input/input.h"

namespace app {
namespace {

// Near enough to shoot (zombies notice the player within 10 units and come the rest of the way).
constexpr float kFiringRange = 14.0f;

struct Target {
    zf::SceneObject* body = nullptr;
    float aimHeight = 0.0f;
};

// The nearest zombie or crawler still standing.
Target nearestStanding(zf::Scene& scene, zf::Vec3 from) {
    Target best;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](zf::SceneObject& body, float aimHeight) {
        if (body.isDestroyed() || !body.activeInScene()) return;
        const float d = glm::length(body.position() - from);
        if (d < bestDistance) {
            bestDistance = d;
            best = {&body, aimHeight};
        }
    };
    for (game::creeper* z : scene.findAllComponents<game::creeper>())
        if (!z->isKilled()) consider(z->object(), 1.0f);
    for (game::creeper1* c : scene.findAllComponents<game::creeper1>())
        if (c->hitpoints > 0.0f) consider(c->object(), 0.4f);
    return best;
}

}  // namespace

void AutoplayBot::frameBegin(zf::Engine& engine) {
    zf::Scene* scene = engine.scene();
    game::playercontroller* pc = scene ? scene->findComponent<game::playercontroller>() : nullptr;
    if (!pc || !pc->recoilCamera) return;
    const int frame = framesInScene_++;
    // The rifle: key 2 held for one frame.
    if (frame < 2) {
        input_.setHeld("2", frame == 0);
        return;
    }
    const Target target = nearestStanding(*scene, pc->object().position());
    if (!target.body) {
        input_.setAxis("Vertical", 0.0f);
        input_.setHeld("Fire1", false);
        return;
    }
    const zf::Vec3 eye = pc->recoilCamera->position();
    const zf::Vec3 d = target.body->position() + zf::Vec3(0.0f, target.aimHeight, 0.0f) - eye;
    const float flat = std::hypot(d.x, d.z);
    pc->object().setEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    if (auto* view = pc->recoilCamera->get<game::camerarotate>()) view->rotationY = glm::degrees(std::atan2(d.y, flat));
    const bool near = flat <= kFiringRange;
    input_.setAxis("Vertical", near ? 0.0f : 1.0f);
    input_.setHeld("Fire1", near);
}

}  // namespace app
