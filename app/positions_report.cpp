/*
 * Lists where the player and the zombie bodies stand, reading the scene twice for zombies: once by
 * component, once by tag.
 */
#include "app/positions_report.h"

#include "game/enemies/creeper.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace app {
namespace {

nlohmann::json vec(zf::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

nlohmann::json positionsReport(const zf::Scene* scene) {
    // A null scene returns this skeleton as it is, so both keys exist in every result.
    nlohmann::json out = {{"player", nullptr}, {"zombies", nlohmann::json::array()}};
    if (!scene) return out;
    if (const zf::SceneObject* player = scene->findWithTag("Player")) out["player"] = vec(player->position());
    // A creeper is listed here whether tagged or not; the tag loop skips it.
    for (const game::creeper* z : scene->findAllComponents<game::creeper>())
        out["zombies"].push_back({{"name", z->object().name()}, {"position", vec(z->object().position())}, {"dead", z->isKilled()}});
    // The arena's zombies are tagged, not level bodies; whether one is dying is the arena report's.
    for (const zf::SceneObject* z : scene->findAllWithTag("Zombie"))
        if (!z->get<game::creeper>()) out["zombies"].push_back({{"name", z->name()}, {"position", vec(z->position())}});
    return out;
}

}  // namespace app
