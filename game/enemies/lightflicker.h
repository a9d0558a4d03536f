#pragma once
#include "platform/core/class_info.h"

namespace zf {
class Light;
}

namespace game {

// A flickering lamp: the light on the same object follows 2-D noise along its own random row,
// between the lowest and highest intensity, so lamps flicker out of step.
class Lightflicker : public zf::ComponentOf<Lightflicker> {
public:
    static constexpr const char* kClassName = "Lightflicker";
    static void describe(zf::ClassBuilder<Lightflicker>& b);

    static constexpr float kRows = 6.0f;

    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    // Looked up afresh every frame.
    zf::Light* mylight = nullptr;
    // This lamp's row in the noise field, in [0, 6].
    float randomintensity = 0.0f;

    // Picks the noise row.
    void beforeFirstFrame() override;
    // Sets the light's intensity from the noise at (row, game clock).
    void everyFrame() override;
};

}  // namespace game
