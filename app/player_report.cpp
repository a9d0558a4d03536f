/*
 * Gathers the player's state from the live scene into one flat JSON object. The controller found
 * in the scene leads to its object, and that object to the capsule mover and the weapon selector.
 * Only a missing controller makes the result null; another missing component gives a neutral value
 * such as 0, false or an empty name.
 */
#include "app/player_report.h"

#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "platform/core/scene.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/capsule_mover.h"

namespace app {

nlohmann::json playerReport(const zf::Scene* scene) {
    const game::playercontroller* pc = scene ? scene->findComponent<game::playercontroller>() : nullptr;
    if (!pc) return nullptr;
    const zf::SceneObject& player = pc->object();
    const zf::Vec3 p = player.position();
    nlohmann::json r;
    r["position"] = {p.x, p.y, p.z};
    r["yaw"] = player.eulerAngles().y;
    // Pitch is read from the recoil camera's own component, while the player's object gives the
    // yaw.
    const game::camerarotate* view = pc->recoilCamera ? pc->recoilCamera->get<game::camerarotate>() : nullptr;
    r["pitch"] = view ? view->rotationY : 0.0f;
    r["hitpoints"] = pc->hitpoints;
    // The capsule's height tells the stance applied; `crouching` is only the toggle's memory.
    const zf::CapsuleMover* mover = player.get<zf::CapsuleMover>();
    // All three must hold: a shortened capsule with canrun still set counts as standing.
    const bool crouched = mover && mover->height < pc->normalHeight && !pc->canrun;
    r["stance"] = crouched ? "crouched" : "standing";
    r["climbing"] = pc->climbing();
    r["running"] = pc->running;
    r["grounded"] = mover && mover->isGrounded();
    const zf::WeaponSelector* selector = player.get<zf::WeaponSelector>();
    const zf::SceneObject* weapon = selector ? selector->current() : nullptr;
    r["weapon"] = weapon ? weapon->name() : "";
    r["loaded"] = selector ? selector->loadedCount : 0;
    r["reserve"] = selector ? selector->reserveOf(selector->currentWeapon) : 0;
    r["shots"] = selector ? selector->shots : 0;
    return r;
}

}  // namespace app
