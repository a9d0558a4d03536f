#pragma once
#include <cstdint>
#include <vector>

namespace zf {

// The next smaller mip level of an RGBA8 picture: max(1, w / 2) by max(1, h / 2), each texel
// the bilinear sample of the level above at its centre with the edges clamped, in 8.8 fixed
// point. That is what glGenerateMipmap gives on Mesa's software rasteriser, texel for texel;
// made here because the driver compiles shaders at run time to do it.
std::vector<std::uint8_t> mipLevelBelow(const std::uint8_t* rgba, int width, int height);

}  // namespace zf
