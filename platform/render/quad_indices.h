#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zf {

// The indices that draw `quads` quads whose corners come four by four (corner 0, 1, 2, 3 going
// round): two triangles each, 0 1 2 and 0 2 3.
std::vector<std::uint32_t> quadIndices(std::size_t quads);

}  // namespace zf
