#pragma once
// Internal to platform/physics: the Bullet objects of one physics world.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/capsule_terrain_algorithm.h"
#include "platform/physics/collision_class.h"

namespace zf {

// One Bullet dynamics world with its configuration, dispatcher, broadphase and solver, built
// and torn down together; every collision object enters it through add() so that its flags
// and pairing rules follow its CollisionClass.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // The Bullet world itself (queries, stepping, benchmarks that cast on it directly).
    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    // Sets the object's flags for its class and adds it (rigid bodies as bodies).
    void add(btCollisionObject& object, CollisionClass kind);
    // Takes the object out; its contact manifolds go with it.
    void remove(btCollisionObject& object);
    // After a shape change: drops the cached pair algorithms, which are made for the old shape.
    void shapeChanged(btCollisionObject& object);
    // After a transform change of an object Bullet does not move itself.
    void moved(btCollisionObject& object);

    // One fixed step; no sub-steps, no interpolation.
    void step(float dt);

    // A ray length from `from` that reaches past everything in the world (for unlimited casts).
    float reach(const btVector3& from) const;

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    // Before the dispatcher: it uses them until the last pair goes.
    CapsuleTerrainAlgorithm::CreateFunc capsuleOnTerrain_;
    CapsuleTerrainAlgorithm::CreateFunc terrainUnderCapsule_;
    CapsuleTerrainAlgorithm::CreateFunc capsuleTouchingTerrain_;
    CapsuleTerrainAlgorithm::CreateFunc terrainTouchingCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace zf
