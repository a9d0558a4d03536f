#pragma once
// Internal to platform/physics.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace zf {

// The heightfield a TerrainCollider builds: Bullet's own, y up, float samples, each cell split
// along the diagonal from (x+1, z) to (x, z+1), with its grid opened to our contact code so that
// it can read the one or two cells under a body instead of walking Bullet's triangle lists.
class TerrainShape : public btHeightfieldTerrainShape {
public:
    // `heights` (samplesPerSide squared, row after row along z) must outlive the shape.
    TerrainShape(int samplesPerSide, const float* heights, float minHeight, float maxHeight);

    // Samples along each side.
    int samples() const { return m_heightStickWidth; }
    // Grid point (x, z) in the shape's own space: exactly the vertex Bullet's triangles use.
    btVector3 vertex(int x, int z) const {
        btVector3 v((-m_width / btScalar(2.0)) + static_cast<btScalar>(x),
                    m_heightfieldDataFloat[z * m_heightStickWidth + x] - m_localOrigin.getY(),
                    (-m_length / btScalar(2.0)) + static_cast<btScalar>(z));
        return v * m_localScaling;
    }
    // A point of the shape's space in grid units along x and z (grid point (0, 0) at 0, 0).
    btScalar gridX(btScalar x) const { return x / m_localScaling.getX() + m_width / btScalar(2.0); }
    btScalar gridZ(btScalar z) const { return z / m_localScaling.getZ() + m_length / btScalar(2.0); }
    // The triangles of the cells under [aabbMin, aabbMax] whose heights reach into it, in
    // Bullet's order and numbering. Bullet's own walk takes a cell more on every side and so
    // hands sweeps and overlap tests up to nine cells for a body that stands in one.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

    // The cells whose ground rectangle meets [lo, hi] (shape space, x and z read), clamped to the
    // grid; false when none does.
    bool cellsUnder(const btVector3& lo, const btVector3& hi, int& x0, int& x1, int& z0, int& z1) const;
};

}  // namespace zf
