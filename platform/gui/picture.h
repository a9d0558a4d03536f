#pragma once
#include <cstdint>
#include <vector>

namespace zf {

// An RGBA picture, 8 bits a channel, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace zf
