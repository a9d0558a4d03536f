#include "app/arena_report.h"

#include "game/arena/player_ctrl.h"
#include "game/arena/zombie_birth_point_ctrl.h"
#include "game/arena/zombie_ctrl.h"
#include "platform/core/scene.h"

namespace app {

nlohmann::json arenaReport(const zf::Scene* scene) {
    const game::PlayerCtrl* player = scene ? scene->findComponent<game::PlayerCtrl>() : nullptr;
    if (!player) return nullptr;
    int alive = 0, dead = 0, released = 0;
    for (const game::ZombieCtrl* z : scene->findAllComponents<game::ZombieCtrl>()) ++(z->isDead ? dead : alive);
    for (const game::ZombieBirthPointCtrl* p : scene->findAllComponents<game::ZombieBirthPointCtrl>())
        released += p->released();
    nlohmann::json hits = nlohmann::json::object();
    for (const auto& [part, count] : player->hits()) hits[part] = count;
    return {{"life", player->life}, {"alive", alive},          {"dead", dead},
            {"released", released},  {"shots", player->shots()}, {"hits", hits}};
}

}  // namespace app
