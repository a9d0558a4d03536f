#pragma once
#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace zf {

// The hand that throws grenades: on "throwstuff" it plays its clip "throwAnim" and, `release`
// of the way through it, throws a copy of `grenade` forward and up with `throwForce` and takes
// one from the weapon selector's grenade count.
class GrenadeThrower : public ComponentOf<GrenadeThrower> {
public:
    static constexpr const char* kClassName = "GrenadeThrower";
    static void describe(ClassBuilder<GrenadeThrower>& b);

    Ref<SceneObject> grenade;
    float throwForce = 12.0f;
    // Share of the throw clip after which the grenade leaves the hand.
    float release = 0.5f;

    // "throwstuff".
    void throwstuff();

private:
    Routine throwOne(float wait);
};

}  // namespace zf
