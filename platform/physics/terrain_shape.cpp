#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>

namespace zf {

TerrainShape::TerrainShape(int samplesPerSide, const float* heights, float minHeight, float maxHeight)
    : btHeightfieldTerrainShape(samplesPerSide, samplesPerSide, heights, minHeight, maxHeight, 1, false) {}

bool TerrainShape::cellsUnder(const btVector3& lo, const btVector3& hi, int& x0, int& x1, int& z0, int& z1) const {
    const int cells = m_heightStickWidth - 1;
    // Grid coordinates: the shape's origin is the middle of the grid.
    const btScalar gx0 = lo.getX() / m_localScaling.getX() + m_width / btScalar(2.0);
    const btScalar gx1 = hi.getX() / m_localScaling.getX() + m_width / btScalar(2.0);
    const btScalar gz0 = lo.getZ() / m_localScaling.getZ() + m_length / btScalar(2.0);
    const btScalar gz1 = hi.getZ() / m_localScaling.getZ() + m_length / btScalar(2.0);
    // NaN bounds fail these tests too.
    if (!(gx1 >= 0 && gz1 >= 0 && gx0 <= static_cast<btScalar>(cells) && gz0 <= static_cast<btScalar>(cells))) return false;
    x0 = std::clamp(static_cast<int>(std::floor(gx0)), 0, cells - 1);
    x1 = std::clamp(static_cast<int>(std::floor(gx1)), 0, cells - 1);
    z0 = std::clamp(static_cast<int>(std::floor(gz0)), 0, cells - 1);
    z1 = std::clamp(static_cast<int>(std::floor(gz1)), 0, cells - 1);
    return true;
}

}  // namespace zf
