#pragma once
#include "platform/core/class_info.h"

namespace game {

// Tilts the view up and down with "Mouse Y" within [minimumY, maximumY] (a third of the rate
// while "Aim" is held), takes the recoil kick "dorecoil", and switches the cursor between
// locked and released (confined and visible) on each frame Escape is held.
class camerarotate : public zf::ComponentOf<camerarotate> {
public:
    static constexpr const char* kClassName = "camerarotate";
    static void describe(zf::ClassBuilder<camerarotate>& b);

    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    // Accumulated pitch in degrees; positive looks up. Clamped by each frame step, not by recoil.
    float rotationY = 0.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;
    // Cursor released when set.
    bool stop = false;

    void everyFrame() override;
    // Gives the cursor back (a menu scene must be able to point).
    void onDisabled() override;
    // "dorecoil": the view kicks up by frame time × recoil × 20 degrees.
    void dorecoil(float recoil);
};

}  // namespace game
