#pragma once
#include "platform/core/class_info.h"

namespace game {

class MarineTroopHitDownToRun;
class PatrolBehavior;

// The activation switch: in every frame in which the player is within activation_Distance of
// the enemy it turns the patrol walker off and the chase-and-attack AI on. There is no way back.
class DeactivePat : public zf::ComponentOf<DeactivePat> {
public:
    static constexpr const char* kClassName = "DeactivePat";
    static void describe(zf::ClassBuilder<DeactivePat>& b);

    zf::Ref<PatrolBehavior> patr;
    zf::Ref<zf::SceneObject> enemy;
    zf::Ref<zf::SceneObject> Player;
    int activation_Distance = 10;
    zf::Ref<MarineTroopHitDownToRun> AI;

    // Measures enemy to Player; at or within the distance, patrol off and AI on.
    void everyFrame() override;
};

}  // namespace game
