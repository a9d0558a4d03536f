#pragma once

namespace zf {

// Smooth 2-D gradient noise in [0, 1], the same for the same inputs on every device.
float perlinNoise(float x, float y);

}  // namespace zf
