/*
 * Counts the arena's state from the scene's components and reshapes it for the run's report and
 * summary line. The other two functions work from the JSON that arenaReport returns. A null result
 * means there is no arena; arenaSummary checks for it, while describeArena must be given a real
 * report, since it reads the life as an int.
 */
#include "app/arena_report.h"

#include <utility>

#include "game/arena/player_ctrl.h"
#include "game/arena/zombie_birth_point_ctrl.h"
#include "game/arena/zombie_ctrl.h"
#include "platform/core/scene.h"

namespace app {

nlohmann::json arenaReport(const zf::Scene* scene) {
    const game::PlayerCtrl* player = scene ? scene->findComponent<game::PlayerCtrl>() : nullptr;
    if (!player) return nullptr;
    int alive = 0, dead = 0, released = 0;
    // The condition picks the counter to raise, so each zombie lands in exactly one of the two.
    for (const game::ZombieCtrl* z : scene->findAllComponents<game::ZombieCtrl>()) ++(z->isDead ? dead : alive);
    for (const game::ZombieBirthPointCtrl* p : scene->findAllComponents<game::ZombieBirthPointCtrl>())
        released += p->released();
    nlohmann::json hits = nlohmann::json::object();
    for (const auto& [part, count] : player->hits()) hits[part] = count;
    return {{"life", player->life}, {"alive", alive},          {"dead", dead},
            {"released", released},  {"shots", player->shots()}, {"hits", hits}};
}

void describeArena(nlohmann::json& report, nlohmann::json arena) {
    report["kills"] = arena["dead"];
    report["player_health"] = arena["life"];
    report["dead"] = arena["life"].get<int>() <= 0;
    // Every arena zombie walks at the player from the moment it is released.
    report["zombies"] = {{"alive", arena["alive"]}, {"activated", arena["alive"]}, {"dead", arena["dead"]}};
    // Moved last, because the lines above still read from it.
    report["arena"] = std::move(arena);
}

std::string arenaSummary(const zf::Scene* scene) {
    const nlohmann::json arena = arenaReport(scene);
    if (arena.is_null()) return {};
    const int life = arena["life"].get<int>();
    // Starts with a comma so that it can follow other text: 2 dead and life 0 give ", kills 2,
    // life 0, out of life".
    return ", kills " + std::to_string(arena["dead"].get<int>()) + ", life " + std::to_string(life) +
           (life <= 0 ? ", out of life" : "");
}

}  // namespace app
