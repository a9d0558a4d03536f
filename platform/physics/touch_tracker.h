#pragma once
// Internal to platform/physics.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace zf {

class Collider;
class PhysicsEventQueue;

// The pairs of colliders touching after each step, and the events their changes make. Pairs
// are kept in the order of the colliders' serial numbers, so events come in the same order in
// every run. A body of several colliders takes part as its first collider.
class TouchTracker {
public:
    // After a step: reads Bullet's contact manifolds and queues this step's events: trigger
    // exits, then enters, then stays, then contact begins, each in pair order.
    void collect(btCollisionDispatcher& dispatcher, PhysicsEventQueue& events);
    // The collider left the world: forgets its pairs and queues an exit for each trigger pair.
    void drop(const Collider& collider, PhysicsEventQueue& events);

private:
    struct Touch {
        std::uint32_t first;
        std::uint32_t second;
        bool trigger;
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
    };
    static bool before(const Touch& x, const Touch& y);
    static bool same(const Touch& x, const Touch& y) { return !before(x, y) && !before(y, x); }
    void queueContact(const Touch& t, PhysicsEventQueue& events) const;

    std::vector<Touch> previous_;
    std::vector<Touch> current_;
};

}  // namespace zf
