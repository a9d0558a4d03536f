#include "app/positions_report.h"

#include "game/enemies/creeper.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace app {
namespace {

nlohmann::json vec(zf::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

nlohmann::json positionsReport(const zf::Scene* scene) {
    nlohmann::json out = {{"player", nullptr}, {"zombies", nlohmann::json::array()}};
    if (!scene) return out;
    if (const zf::SceneObject* player = scene->findWithTag("Player")) out["player"] = vec(player->position());
    for (const game::creeper* z : scene->findAllComponents<game::creeper>())
        out["zombies"].push_back({{"name", z->object().name()}, {"position", vec(z->object().position())}, {"dead", z->isKilled()}});
    return out;
}

}  // namespace app
