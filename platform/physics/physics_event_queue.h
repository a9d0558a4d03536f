#pragma once
// Internal to platform/physics.
#include <vector>

#include "platform/physics/physics_event.h"

namespace zf {

class SceneObject;

// Trigger and contact events in delivery order. Each event goes to every live component of
// both objects (first a's, then b's); an object already marked for destruction gets nothing
// more, and a collider that has left the world gets no more enters, stays or contacts.
class PhysicsEventQueue {
public:
    void push(PhysicsEvent event) { events_.push_back(std::move(event)); }
    bool empty() const { return events_.empty(); }
    // Delivers everything queued, including events receivers cause meanwhile (exits of the
    // colliders they switch off), until none are left. A call from inside a delivery returns
    // at once: the outer call delivers those events.
    void deliver();

private:
    void deliverOne(const PhysicsEvent& event);
    void deliverTo(Collider& self, Collider& other, const PhysicsEvent& event, bool fromA);

    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> batch_;
    bool delivering_ = false;
};

}  // namespace zf
