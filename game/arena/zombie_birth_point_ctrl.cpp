/*
 * Polls every frame and releases a new zombie once the last one is gone and the player is far off.
 * myZombieIsDead is the handshake: everyFrame clears it on release, and the zombie's die() sets it
 * again through createPoint.
 */
#include "game/arena/zombie_birth_point_ctrl.h"

#include "game/arena/zombie_ctrl.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"

namespace game {

void ZombieBirthPointCtrl::describe(zf::ClassBuilder<ZombieBirthPointCtrl>& b) {
    b.field("plintZombie", &ZombieBirthPointCtrl::plintZombie)
        .field("clone", &ZombieBirthPointCtrl::clone)
        .field("myZombieIsDead", &ZombieBirthPointCtrl::myZombieIsDead);
}

void ZombieBirthPointCtrl::everyFrame() {
    const zf::SceneObject* player = scene().findWithTag("Player");
    if (!player || !myZombieIsDead) return;
    if (zf::distance(player->position(), object().position()) <= kReleaseDistance) return;
    const zf::SceneObject* pattern = plintZombie.get();
    if (!pattern) {
        // Logged once per component, since this branch is reached in every frame while the
        // template is unset.
        if (!reportedMissing_)
            zf::log::error("ZombieBirthPointCtrl on '" + object().name() + "': plintZombie is not set; no zombie is released");
        reportedMissing_ = true;
        return;
    }
    zf::SceneObject& zombie = scene().spawn(*pattern, object().position(), object().rotation());
    clone = zombie.get<zf::RigidBody>();
    // Without this link the zombie could not report its death, and the point would count as
    // occupied for good.
    if (auto* ctrl = zombie.get<ZombieCtrl>()) ctrl->createPoint = &object();
    myZombieIsDead = false;
    ++released_;
}

}  // namespace game
