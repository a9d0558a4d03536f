/*
 * Builds the index list for separate quads, six indices per four vertices: quad 1 gives 4 5 6 4 6
 * 7.
 */
#include "platform/render/quad_indices.h"

namespace zf {

std::vector<std::uint32_t> quadIndices(std::size_t quads) {
    std::vector<std::uint32_t> indices;
    indices.reserve(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + corner);
    }
    return indices;
}

}  // namespace zf
