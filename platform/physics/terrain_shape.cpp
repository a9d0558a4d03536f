#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>

namespace zf {

TerrainShape::TerrainShape(int samplesPerSide, const float* heights, float minHeight, float maxHeight)
    : btHeightfieldTerrainShape(samplesPerSide, samplesPerSide, heights, minHeight, maxHeight, 1, false) {}

bool TerrainShape::cellsUnder(const btVector3& lo, const btVector3& hi, int& x0, int& x1, int& z0, int& z1) const {
    const int cells = m_heightStickWidth - 1;
    const btScalar gx0 = gridX(lo.getX()), gx1 = gridX(hi.getX());
    const btScalar gz0 = gridZ(lo.getZ()), gz1 = gridZ(hi.getZ());
    // NaN bounds fail these tests too.
    if (!(gx1 >= 0 && gz1 >= 0 && gx0 <= static_cast<btScalar>(cells) && gz0 <= static_cast<btScalar>(cells))) return false;
    x0 = std::clamp(static_cast<int>(std::floor(gx0)), 0, cells - 1);
    x1 = std::clamp(static_cast<int>(std::floor(gx1)), 0, cells - 1);
    z0 = std::clamp(static_cast<int>(std::floor(gz0)), 0, cells - 1);
    z1 = std::clamp(static_cast<int>(std::floor(gz1)), 0, cells - 1);
    return true;
}

}  // namespace zf
