#pragma once
#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace game {

class SelectLevel;

// The loading screen: spins a picture and, 2 seconds after it first shows, loads the chosen
// level's scene in the background (the index is read when the wait ends).
class Loading : public zf::ComponentOf<Loading> {
public:
    static constexpr const char* kClassName = "Loading";
    static void describe(zf::ClassBuilder<Loading>& b);

    static constexpr double kWaitSeconds = 2.0;
    static constexpr float kDegreesPerSecond = 30.0f;

    zf::Ref<SelectLevel> selectlevelindex;
    zf::Ref<zf::SceneObject> img;

    // Grows by 30 degrees a second about the forward axis; never wrapped.
    zf::Vec3 rotationEuler{0.0f};

    // Starts the wait (when the loading screen first becomes active).
    void beforeFirstFrame() override;
    // Spins the picture and logs this object's world rotation.
    void everyFrame() override;

private:
    zf::Routine loadAfterWait();
};

}  // namespace game
