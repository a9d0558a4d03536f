/*
 * Hands an enemy over from patrol to chase by switching two components. It keeps no latch and
 * repeats both switches in each frame within range, so code that wants the AI to stay off, as
 * creeper does at death, has to disable this component too.
 */
#include "game/enemies/deactive_pat.h"

#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "platform/core/scene_object.h"

namespace game {

void DeactivePat::describe(zf::ClassBuilder<DeactivePat>& b) {
    b.field("patr", &DeactivePat::patr)
        .field("enemy", &DeactivePat::enemy)
        .field("Player", &DeactivePat::Player)
        .field("activation_Distance", &DeactivePat::activation_Distance)
        .field("AI", &DeactivePat::AI);
}

void DeactivePat::everyFrame() {
    const zf::SceneObject* e = enemy.get();
    const zf::SceneObject* p = Player.get();
    if (!e || !p) return;
    // Height counts as well, since the distance is taken between full 3D positions.
    if (zf::distance(e->position(), p->position()) > static_cast<float>(activation_Distance)) return;
    if (PatrolBehavior* walker = patr.get()) walker->setEnabled(false);
    if (MarineTroopHitDownToRun* ai = AI.get()) ai->setEnabled(true);
}

}  // namespace game
