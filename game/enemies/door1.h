#pragma once
#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace zf {
class AudioSource;
}

namespace game {

// A sliding door: while the player stands in the doorway's trigger volume, "Action" toggles the
// panel between opening and closing. The panel slides in its parent's space at `speed`, with a
// looping movement sound and one-shot start and stop sounds. Whether it moves is measured, not
// derived from the commands: a routine compares the panel's position across 0.2 s.
class door1 : public zf::ComponentOf<door1> {
public:
    static constexpr const char* kClassName = "door1";
    static void describe(zf::ClassBuilder<door1>& b);

    // How long a movement measurement looks back, in game seconds.
    static constexpr double kMeasureSeconds = 0.2;

    // --- scene settings ----------------------------------------------------------------------
    zf::Ref<zf::SceneObject> door;
    zf::Ref<zf::AudioSource> myAudioSource;
    zf::Ref<zf::AudioSource> myAudioSource2;
    zf::AudioClipPtr openSound;
    zf::AudioClipPtr stopsound;
    zf::AudioClipPtr startsound;
    float speed = 2.0f;
    bool opendoor = false;
    bool closedoor = true;
    // From the closed to the open position, in the panel's parent space.
    zf::Vec3 moveposition{0.0f};

    // --- runtime -----------------------------------------------------------------------------
    zf::Vec3 startposition{0.0f};
    bool prevmoving = false;
    bool ismoving = false;
    bool enable = false;

    // A thing the player is prompted to use: it is one of the scene's prompt targets while it exists.
    void onCreated() override;
    void onDestroyed() override;
    // The closed position is wherever the panel stands now.
    void beforeFirstFrame() override;
    // The player staying in the volume arms the door and may toggle it; any other collider
    // disarms it (the door freezes where it is). Evaluated once per physics step.
    void onStayInTrigger(zf::Collider& other) override;
    // Measure, slide, and keep the sounds in step with the measured motion.
    void everyFrame() override;

private:
    zf::Routine checkmoved();

    // Game time of the last frame in which this door slid its panel.
    double lastSlid_ = -1.0;
};

}  // namespace game
