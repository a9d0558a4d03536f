#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_system.h"
#include "platform/physics/ray_hit.h"

namespace zf {

class BulletScene;
class Collider;
class PhysicsEventQueue;
class RigidBody;
class Scene;
class Terrain;
class TouchTracker;
class WorldQueries;

// Every layer, for queries that should see everything.
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

// The physics of one scene, made by the first physics component (PhysicsWorld::of). It steps at
// the engine's fixed step; the same inputs give the same results, bit for bit. Before each
// step it takes over what game code moved or edited; after it, objects follow their bodies and
// trigger and contact events are delivered, in a fixed order, before components' physics steps.
// Queries see colliders where the last step (or syncTransforms) put them.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's physics world, made on first use.
    static PhysicsWorld& of(Scene& scene);

    // (0, -9.81, 0) unless changed; bodies that use gravity follow a change at once.
    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // The nearest collider along the ray within maxDistance (infinity allowed) whose object's
    // layer is in layerMask (bit n for layer n); triggers only when asked. False when nothing
    // is hit or the direction has no length.
    bool rayCast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RayHit& hit,
                 bool hitTriggers = false);
    // Every hit along the ray, nearest first, into `hits` (cleared first); returns the count.
    std::size_t rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                           std::vector<RayHit>& hits, bool hitTriggers = false);
    // As above, into a new list.
    std::vector<RayHit> rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                   bool hitTriggers = false);
    // Every collider the sphere overlaps or touches, each once, in the order they joined.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers = false);

    // Brings colliders of objects moved since the last step to their new places now (steps do
    // this themselves); for queries that must see a move made in this frame.
    void syncTransforms();

    // The first live terrain in the order they were enabled, or null.
    Terrain* activeTerrain() const;

    // The Bullet side, for benchmarks and tests that measure against Bullet itself.
    BulletScene& bullet() { return *bullet_; }

    // One fixed step: pending exits, game code's edits, the simulation, objects following
    // bodies, then this step's events.
    void physicsStep(float dt) override;
    // Exits of the object's colliders reach the triggers they were in while it still exists.
    void objectDestroyed(SceneObject& object) override;

    // A collider's place in the fixed order of events and overlaps (0 before it first joins).
    static std::uint32_t serialOf(const Collider& collider);

private:
    friend class Collider;
    friend class RigidBody;
    friend class Terrain;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addTerrain(Terrain& terrain);
    void removeTerrain(Terrain& terrain);

    // Takes the colliders and bodies that left out of their lists, keeping the others' order.
    // Leaving costs nothing on its own, so a scene of 300,000 colliders goes in linear time
    // rather than one scan of the list per collider; every walk over the lists comes after this.
    void dropLeavers();
    // Builds what registrations and edits left pending; cheap when nothing is.
    void refresh();
    void rebuildBody(RigidBody& body);
    // A collider's trigger flag changed: it is rebuilt as a trigger or as a solid.
    void restructure(Collider& collider);
    RigidBody* bodyOn(const SceneObject& object) const;
    void syncBeforeStep(float dt);
    // Brings every standalone collider to its object's place, in the order they joined.
    void syncStandalones();

    Scene& scene_;
    std::unique_ptr<BulletScene> bullet_;
    std::unique_ptr<WorldQueries> queries_;
    std::unique_ptr<TouchTracker> touches_;
    std::unique_ptr<PhysicsEventQueue> events_;
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    // The colliders of colliders_ that stand alone, in the same order; rebuilt after a refresh
    // that built something or after colliders left (only then do modes change).
    std::vector<Collider*> standalone_;
    bool standaloneStale_ = true;
    // Left since the last dropLeavers(); their entries above are not to be looked at. Only the
    // addresses are compared: a collider that left may be gone.
    std::unordered_set<const Collider*> leavingColliders_;
    std::unordered_set<const RigidBody*> leavingBodies_;
    std::vector<Terrain*> terrains_;
    std::uint32_t nextSerial_ = 1;
    bool dirty_ = false;
};

}  // namespace zf
