#pragma once
#include <cstdint>
#include <vector>

namespace zf {

// An 8-bit RGBA picture, rows from the top, that tiles seamlessly when its recipe says so.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

}  // namespace zf
