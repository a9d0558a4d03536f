#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

using Proxy = btBroadphaseProxy;

struct Pairing {
    int group;
    int mask;
};

// Pairs form only where both masks accept the other's group. Static geometry never pairs with
// static geometry, triggers or kinematic things: those pairs would be tested every step and
// could never report anything.
Pairing pairingOf(CollisionClass kind) {
    switch (kind) {
        case CollisionClass::Dynamic: return {Proxy::DefaultFilter, Proxy::AllFilter};
        case CollisionClass::Kinematic: return {Proxy::KinematicFilter, Proxy::DefaultFilter | Proxy::SensorTrigger};
        case CollisionClass::Static: return {Proxy::StaticFilter, Proxy::DefaultFilter};
        case CollisionClass::Trigger:
            return {Proxy::SensorTrigger, Proxy::DefaultFilter | Proxy::KinematicFilter | Proxy::CharacterFilter};
        case CollisionClass::Mover: return {Proxy::CharacterFilter, Proxy::DefaultFilter | Proxy::SensorTrigger};
    }
    return {Proxy::DefaultFilter, Proxy::AllFilter};
}

}  // namespace

BulletScene::BulletScene() {
    btDefaultCollisionConstructionInfo info;
    // A level with a thousand bodies keeps several thousand pairs; outgrowing the pools falls
    // back to the heap on every new pair.
    info.m_defaultMaxPersistentManifoldPoolSize = 16384;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Zombies stand on terrain by the thousand: their contacts come from the cells under them.
    capsuleOnTerrain_.fallback = config_->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE);
    terrainUnderCapsule_.fallback = config_->getCollisionAlgorithmCreateFunc(TERRAIN_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
    terrainUnderCapsule_.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &capsuleOnTerrain_);
    dispatcher_->registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &terrainUnderCapsule_);
    // The same for overlap tests (the capsule mover's way out of the ground).
    capsuleTouchingTerrain_.fallback =
        config_->getClosestPointsAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE);
    terrainTouchingCapsule_.fallback =
        config_->getClosestPointsAlgorithmCreateFunc(TERRAIN_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
    terrainTouchingCapsule_.m_swapped = true;
    dispatcher_->registerClosestPointsCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &capsuleTouchingTerrain_);
    dispatcher_->registerClosestPointsCreateFunc(TERRAIN_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &terrainTouchingCapsule_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Each moving body's broadphase box reaches half its size ahead in the direction it last
    // moved: a walking zombie's box is then rebuilt every few steps instead of at every one.
    broadphase_->setVelocityPrediction(0.5f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // The solver stops iterating once its impulses have settled: a body that only stands on
    // the ground settles in two or three of the ten iterations; stacks still get all ten.
    world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;
    // Sleeping and static objects keep their bounds; whoever moves one calls moved().
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    // Whatever is still inside belongs to components; take it out before the world goes.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void BulletScene::add(btCollisionObject& object, CollisionClass kind) {
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    switch (kind) {
        case CollisionClass::Dynamic: break;
        case CollisionClass::Kinematic:
        case CollisionClass::Mover: flags |= btCollisionObject::CF_KINEMATIC_OBJECT; break;
        case CollisionClass::Static: flags |= btCollisionObject::CF_STATIC_OBJECT; break;
        case CollisionClass::Trigger:
            flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            break;
    }
    object.setCollisionFlags(flags);
    // Triggers stay awake: a sleeping trigger and a sleeping body would never be paired, so a
    // trigger spawned beside a resting zombie would not see it.
    if (kind == CollisionClass::Static) {
        object.forceActivationState(ISLAND_SLEEPING);
    } else if (kind == CollisionClass::Dynamic) {
        object.forceActivationState(ACTIVE_TAG);
    } else {
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    Pairing p = pairingOf(kind);
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world_->addRigidBody(body, p.group, p.mask);
        // addRigidBody puts bodies without mass to sleep; kinematic ones must stay awake.
        if (kind != CollisionClass::Dynamic) body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world_->addCollisionObject(&object, p.group, p.mask);
    }
}

void BulletScene::remove(btCollisionObject& object) { world_->removeCollisionObject(&object); }

void BulletScene::shapeChanged(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    world_->updateSingleAabb(&object);
}

void BulletScene::moved(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

void BulletScene::step(float dt) { world_->stepSimulation(dt, 0); }

float BulletScene::reach(const btVector3& from) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    btVector3 centre = (lo + hi) * btScalar(0.5);
    float r = static_cast<float>((from - centre).length() + (hi - lo).length() * btScalar(0.5));
    return std::isfinite(r) ? r + 1.0f : 1.0e6f;
}

}  // namespace zf
