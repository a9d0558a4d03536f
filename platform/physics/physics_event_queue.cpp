#include "platform/physics/physics_event_queue.h"

#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"

namespace zf {

void PhysicsEventQueue::deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Receivers that keep switching colliders off and on could feed this forever.
    for (int round = 0; round < 16 && !events_.empty(); ++round) {
        batch_.clear();
        batch_.swap(events_);
        for (const PhysicsEvent& e : batch_) deliverOne(e);
    }
    batch_.clear();
    delivering_ = false;
}

void PhysicsEventQueue::deliverOne(const PhysicsEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind != PhysicsEvent::Kind::Exit && (!a->isInWorld() || !b->isInWorld())) return;
    deliverTo(*a, *b, e, true);
    // The first side's receivers may have destroyed either collider meanwhile.
    a = e.a.get();
    b = e.b.get();
    if (!a || !b) return;
    if (e.kind != PhysicsEvent::Kind::Exit && (!a->isInWorld() || !b->isInWorld())) return;
    deliverTo(*b, *a, e, false);
}

void PhysicsEventQueue::deliverTo(Collider& self, Collider& other, const PhysicsEvent& e, bool fromA) {
    SceneObject& object = self.object();
    if (object.isDestroyed()) return;
    Contact contact;
    if (e.kind == PhysicsEvent::Kind::Contact) {
        contact.thisCollider = &self;
        contact.other = &other;
        contact.point = e.point;
        contact.normal = fromA ? e.normal : -e.normal;
        contact.relativeVelocity = fromA ? e.relativeVelocity : -e.relativeVelocity;
    }
    // By index and with the count fixed now: a receiver may add components to the object.
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object.components()[i].get();
        if (c->isDestroyed() || !c->isLive()) continue;
        switch (e.kind) {
            case PhysicsEvent::Kind::Enter: c->onEnterTrigger(other); break;
            case PhysicsEvent::Kind::Stay: c->onStayInTrigger(other); break;
            case PhysicsEvent::Kind::Exit: c->onLeaveTrigger(other); break;
            case PhysicsEvent::Kind::Contact: c->onContactBegin(contact); break;
        }
    }
}

}  // namespace zf
