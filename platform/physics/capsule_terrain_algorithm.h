#pragma once
// Internal to platform/physics.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace zf {

// Contacts of a capsule with a TerrainShape, from the cells under the capsule only: each of their
// triangles closer than the contact threshold gives one point (the closest points of the capsule's
// core segment and the triangle), as Bullet's own convex-against-triangles pass does, without
// building a triangle shape and running a general convex test for every triangle near the body.
class CapsuleTerrainAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleTerrainAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleTerrainAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // Our world steps discretely; swept tests go through the world's convex sweeps instead.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for capsule-and-terrain pairs whose terrain is a TerrainShape, and
    // Bullet's own (`fallback`) for any other heightfield.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_ = false;
};

}  // namespace zf
