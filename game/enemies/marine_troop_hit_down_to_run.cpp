#include "game/enemies/marine_troop_hit_down_to_run.h"

namespace game {

void MarineTroopHitDownToRun::describe(zf::ClassBuilder<MarineTroopHitDownToRun>&) {}

}  // namespace game
