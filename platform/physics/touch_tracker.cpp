#include "platform/physics/touch_tracker.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_event_queue.h"

namespace zf {
namespace {

// Solid colliders closer than this count as touching: Bullet keeps contact points a little
// before and after real contact, and resting bodies hover around zero.
constexpr btScalar kContactSlop = 0.01f;

PhysicsEvent eventOf(PhysicsEvent::Kind kind, Collider* a, Collider* b) {
    PhysicsEvent e;
    e.kind = kind;
    e.a = Ref<Collider>(a);
    e.b = Ref<Collider>(b);
    return e;
}

}  // namespace

bool TouchTracker::before(const Touch& x, const Touch& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.trigger < y.trigger;
}

void TouchTracker::collect(btCollisionDispatcher& dispatcher, PhysicsEventQueue& events) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        auto* c0 = static_cast<Collider*>(o0->getUserPointer());
        auto* c1 = static_cast<Collider*>(o1->getUserPointer());
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        if (!trigger && o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) continue;
        // Triggers need a real overlap; solids a near touch.
        btScalar limit = trigger ? btScalar(0) : kContactSlop;
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m->getContactPoint(p).getDistance() < limit;
        if (!touching) continue;
        // Serials ride on the Bullet objects: reading them from the colliders would visit
        // every collider's memory every step.
        auto s0 = static_cast<std::uint32_t>(o0->getUserIndex());
        auto s1 = static_cast<std::uint32_t>(o1->getUserIndex());
        if (s0 < s1) {
            current_.push_back({s0, s1, trigger, c0, c1, m});
        } else {
            current_.push_back({s1, s0, trigger, c1, c0, m});
        }
    }
    std::sort(current_.begin(), current_.end(), before);
    current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

    // Exits first, so a collider that left one trigger and entered the next in the same step
    // is out of the first before it is in the second.
    std::size_t p = 0, c = 0;
    while (p < previous_.size()) {
        while (c < current_.size() && before(current_[c], previous_[p])) ++c;
        if (previous_[p].trigger && (c == current_.size() || !same(current_[c], previous_[p])))
            events.push(eventOf(PhysicsEvent::Kind::Exit, previous_[p].a, previous_[p].b));
        ++p;
    }
    for (int pass = 0; pass < 3; ++pass) {
        // pass 0: trigger enters, 1: trigger stays, 2: contact begins.
        p = 0;
        for (const Touch& t : current_) {
            while (p < previous_.size() && before(previous_[p], t)) ++p;
            bool old = p < previous_.size() && same(previous_[p], t);
            if (t.trigger) {
                if (pass == 0 && !old) events.push(eventOf(PhysicsEvent::Kind::Enter, t.a, t.b));
                if (pass == 1 && old) events.push(eventOf(PhysicsEvent::Kind::Stay, t.a, t.b));
            } else if (pass == 2 && !old) {
                queueContact(t, events);
            }
        }
    }
    previous_.swap(current_);
}

void TouchTracker::queueContact(const Touch& t, PhysicsEventQueue& events) const {
    const btPersistentManifold& m = *t.manifold;
    int deepest = 0;
    for (int i = 1; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = i;
    const btManifoldPoint& point = m.getContactPoint(deepest);
    PhysicsEvent e = eventOf(PhysicsEvent::Kind::Contact, t.a, t.b);
    e.point = fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from body 1 toward body 0.
    bool aIsBody0 = static_cast<const Collider*>(m.getBody0()->getUserPointer()) == t.a;
    e.normal = fromBt(aIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    e.relativeVelocity = t.b->velocityBeforeStep() - t.a->velocityBeforeStep();
    events.push(std::move(e));
}

void TouchTracker::drop(const Collider& collider, PhysicsEventQueue& events) {
    auto involved = [&](const Touch& t) { return t.a == &collider || t.b == &collider; };
    for (const Touch& t : previous_)
        if (involved(t) && t.trigger) events.push(eventOf(PhysicsEvent::Kind::Exit, t.a, t.b));
    std::erase_if(previous_, involved);
}

}  // namespace zf
