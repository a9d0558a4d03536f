/*
 * Drives a light's brightness from smooth noise: a row is drawn once before the first frame, and
 * game time then moves along it.
 */
#include "game/enemies/lightflicker.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/device/noise.h"
#include "platform/device/random_source.h"
#include "platform/render/light.h"

namespace game {

void Lightflicker::describe(zf::ClassBuilder<Lightflicker>& b) {
    b.field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
}

void Lightflicker::beforeFirstFrame() {
    auto* random = engine().find<zf::RandomSource>();
    // Without a random source every lamp gets row 0, so lamps started that way read the same
    // noise.
    randomintensity = random ? random->range(0.0f, kRows) : 0.0f;
}

void Lightflicker::everyFrame() {
    mylight = object().get<zf::Light>();
    if (!mylight) return;
    // The clamp keeps the intensity between the two limits whatever the noise returns. With limits
    // 0.5 and 2.5, t = 0.25 gives 1.0.
    const float t = std::clamp(zf::perlinNoise(randomintensity, static_cast<float>(clock().time())), 0.0f, 1.0f);
    mylight->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * t;
}

}  // namespace game
