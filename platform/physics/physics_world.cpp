/*
 * Keeps one scene's colliders, bodies and terrains in step with a Bullet world, and runs queries
 * and fixed steps on it. Joining, leaving and editing mostly just mark work: dirty_ and rebuild_
 * for what must be built, the leaving sets for what must go from the lists. refresh() does that
 * work, and the queries and the step call it before they look at Bullet. A step delivers waiting
 * events, takes in edits, simulates, writes bodies back to their objects, collects touches and
 * delivers again.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/scene.h"
#include "platform/physics/body_binding.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_binding.h"
#include "platform/physics/physics_event_queue.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "platform/physics/touch_tracker.h"
#include "platform/physics/world_queries.h"

namespace zf {

// bullet_ has to stay declared before queries_: members are built in declaration order, and
// queries_ is built from *bullet_.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      bullet_(std::make_unique<BulletScene>()),
      queries_(std::make_unique<WorldQueries>(*bullet_)),
      touches_(std::make_unique<TouchTracker>()),
      events_(std::make_unique<PhysicsEventQueue>()) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene disables every component before its systems go, so these lists are empty; if
    // not, nothing may point into the Bullet world after it is gone.
    dropLeavers();
    // Bodies go before colliders, because a body's shape points into shapes that the collider
    // bindings hold and the next loop frees.
    for (RigidBody* b : bodies_) {
        b->unbind(*bullet_);
        b->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        c->unbindStandalone(*bullet_);
        c->binding_.reset();
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.systemOrAdd<PhysicsWorld>(); }

std::uint32_t PhysicsWorld::serialOf(const Collider& collider) { return collider.serial_; }

Vec3 PhysicsWorld::gravity() const { return fromBt(bullet_->world().getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) { bullet_->world().setGravity(toBt(gravity)); }

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::rayCast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RayHit& hit,
                           bool hitTriggers) {
    // Builds what is pending, so a collider enabled a moment ago can be hit. It does not carry
    // along a standalone collider whose object has moved since; syncTransforms does.
    refresh();
    return queries_->rayCast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::size_t PhysicsWorld::rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                     std::vector<RayHit>& hits, bool hitTriggers) {
    refresh();
    return queries_->rayCastAll(origin, direction, maxDistance, layerMask, hits, hitTriggers);
}

std::vector<RayHit> PhysicsWorld::rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                             bool hitTriggers) {
    std::vector<RayHit> hits;
    rayCastAll(origin, direction, maxDistance, layerMask, hits, hitTriggers);
    return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) {
    refresh();
    std::vector<Collider*> out;
    queries_->overlapSphere(center, radius, layerMask, hitTriggers, out);
    return out;
}

// Moves standalone colliders only; a rigid body takes over its object's new place in beforeStep.
void PhysicsWorld::syncTransforms() {
    refresh();
    syncStandalones();
}

Terrain* PhysicsWorld::activeTerrain() const { return terrains_.empty() ? nullptr : terrains_.front(); }

// --- registration --------------------------------------------------------------------------

RigidBody* PhysicsWorld::bodyOn(const SceneObject& object) const {
    // The first body in component order that has joined this world. A disabled one has no world_
    // and is passed over.
    for (const auto& c : object.components())
        if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->world_ == this) return body;
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    // A new collider at the address of one that left must not leave with it.
    if (leavingColliders_.contains(&c)) dropLeavers();
    c.world_ = this;
    // Given once: a collider that leaves and joins again keeps its serial, although its entry in
    // colliders_ moves to the end.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.binding_ = std::make_unique<ColliderBinding>();
    c.shapeBuilt_ = false;
    c.mode_ = Collider::Mode::Pending;
    // Noted now so that syncBeforeStep does not take the flag's first value for a change and
    // restructure the collider.
    c.boundTrigger_ = c.isTrigger;
    colliders_.push_back(&c);
    // A body that joined earlier must be rebuilt to take this collider in; one that joins later is
    // marked by addBody.
    if (RigidBody* body = bodyOn(c.object())) body->rebuild_ = true;
    dirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    // Exits queued here still arrive after the collider has left: deliverOne asks for isInWorld
    // with every kind of event except Exit.
    touches_->drop(c, *events_);
    if (c.mode_ == Collider::Mode::Standalone) {
        c.unbindStandalone(*bullet_);
    } else if (c.mode_ == Collider::Mode::Part && c.body_) {
        // The body's shape points into this collider's: the body goes now, and is rebuilt from
        // the colliders left before anything next looks at the world.
        c.body_->unbind(*bullet_);
        c.body_->rebuild_ = true;
        dirty_ = true;
    }
    leavingColliders_.insert(&c);
    // Only after the unbinding above, since the binding owns the shape that the Bullet world or
    // the body was using.
    c.binding_.reset();
    c.shapeBuilt_ = false;
    c.world_ = nullptr;
    c.body_ = nullptr;
    c.mode_ = Collider::Mode::Pending;
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.world_) return;
    if (leavingBodies_.contains(&body)) dropLeavers();
    body.world_ = this;
    // No Bullet body is made yet. The next refresh builds it once, with whatever colliders have
    // joined by then.
    body.rebuild_ = true;
    bodies_.push_back(&body);
    dirty_ = true;
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.world_ != this) return;
    body.unbind(*bullet_);
    // Only colliders of the body's own object join it (rebuildBody).
    for (const auto& component : body.object().components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        // body_ is also set on triggers and other colliders that are not parts, so they lose the
        // pointer too. Only parts go back to Pending, and the next refresh makes them stand alone.
        if (!c || c->body_ != &body) continue;
        c->body_ = nullptr;
        if (c->mode_ == Collider::Mode::Part) c->mode_ = Collider::Mode::Pending;
    }
    leavingBodies_.insert(&body);
    body.world_ = nullptr;
    body.rebuild_ = false;
    dirty_ = true;
}

void PhysicsWorld::addTerrain(Terrain& terrain) {
    if (std::find(terrains_.begin(), terrains_.end(), &terrain) == terrains_.end()) terrains_.push_back(&terrain);
}

void PhysicsWorld::removeTerrain(Terrain& terrain) { std::erase(terrains_, &terrain); }

// --- building ------------------------------------------------------------------------------

void PhysicsWorld::dropLeavers() {
    if (!leavingColliders_.empty()) {
        std::erase_if(colliders_, [&](const Collider* c) { return leavingColliders_.contains(c); });
        leavingColliders_.clear();
        // standalone_ may still hold addresses dropped here, whose colliders may be freed, so it
        // must be rebuilt before it is walked.
        standaloneStale_ = true;
    }
    if (!leavingBodies_.empty()) {
        std::erase_if(bodies_, [&](const RigidBody* b) { return leavingBodies_.contains(b); });
        leavingBodies_.clear();
    }
}

void PhysicsWorld::refresh() {
    // Comes before the dirty_ test because a standalone collider that leaves does not set dirty_.
    dropLeavers();
    if (!dirty_) return;
    dirty_ = false;
    standaloneStale_ = true;
    // Bodies first: a collider joins its body if it has one, else it stands alone.
    for (RigidBody* b : bodies_)
        if (b->rebuild_) rebuildBody(*b);
    for (Collider* c : colliders_)
        if (c->mode_ == Collider::Mode::Pending) c->bindStandalone(*bullet_);
}

void PhysicsWorld::rebuildBody(RigidBody& body) {
    body.rebuild_ = false;
    // Takes the old body out of Bullet before its parts change, and saves its velocities, which
    // bind gives to the new one.
    body.unbind(*bullet_);
    std::vector<Collider*> parts;
    const SceneObject& object = body.object();
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->world_ != this) continue;
        c->body_ = &body;
        // With a solid movable collider, a trigger and a MeshCollider on the object, only the
        // first becomes a part. The trigger is passed over silently, the mesh (canMove is false)
        // is logged, and both stand alone.
        bool part = !c->isTrigger && !c->selfDriven() && c->canMove();
        if (!part) {
            if (c->mode_ == Collider::Mode::Part) c->mode_ = Collider::Mode::Pending;
            if (!c->canMove() && !c->isTrigger)
                log::error(c->classInfo().name + " on '" + object.name() +
                           "' cannot move with its RigidBody; it stays where it is");
            continue;
        }
        // A collider that stood alone until now would otherwise be in the Bullet world twice, once
        // by itself and once inside the body.
        if (c->mode_ == Collider::Mode::Standalone) c->unbindStandalone(*bullet_);
        c->mode_ = Collider::Mode::Part;
        parts.push_back(c);
    }
    body.bind(*bullet_, std::move(parts));
}

void PhysicsWorld::restructure(Collider& c) {
    c.boundTrigger_ = c.isTrigger;
    if (c.mode_ == Collider::Mode::Standalone) {
        c.unbindStandalone(*bullet_);
    } else if (c.mode_ == Collider::Mode::Part && c.body_) {
        // The body's shape still points to this collider's, so the whole body leaves Bullet now;
        // its other parts are gathered again by rebuildBody.
        c.body_->unbind(*bullet_);
        c.mode_ = Collider::Mode::Pending;
    }
    // Needed in both directions: a new trigger must drop out of the body's shape, and a new solid
    // may join it.
    if (RigidBody* body = bodyOn(c.object())) body->rebuild_ = true;
    dirty_ = true;
}

// --- stepping ------------------------------------------------------------------------------

void PhysicsWorld::syncStandalones() {
    // Only building and leaving change which colliders stand alone, and both mark the list: the
    // passes of other steps visit the level's fixed colliders only, not every zombie's part.
    if (standaloneStale_) {
        standalone_.clear();
        for (Collider* c : colliders_)
            if (c->mode_ == Collider::Mode::Standalone) standalone_.push_back(c);
        standaloneStale_ = false;
    }
    for (Collider* c : standalone_) c->syncStandalone(*bullet_);
}

void PhysicsWorld::syncBeforeStep(float dt) {
    // One pass over the colliders finds what must be rebuilt: a trigger flag that changed, or a
    // part whose fields or scale changed (its body is rebuilt from all its parts).
    const std::size_t colliders = colliders_.size();
    for (std::size_t i = 0; i < colliders; ++i) {
        if (i + kPrefetchAhead < colliders) prefetch(colliders_[i + kPrefetchAhead]);
        Collider* c = colliders_[i];
        if (c->isTrigger != c->boundTrigger_) restructure(*c);
        // Tested after restructure, which may just have turned a part into Pending. A part has its
        // body_ set, as rebuildBody assigns both and removeBody takes both back.
        if (c->mode_ == Collider::Mode::Part && c->shapeChanged(c->object().lossyScale())) {
            c->body_->rebuild_ = true;
            dirty_ = true;
        }
    }
    // Must precede the two passes below, so that colliders and bodies built just now are synced
    // and prepared for this same step.
    refresh();
    syncStandalones();
    const std::size_t bodies = bodies_.size();
    for (std::size_t i = 0; i < bodies; ++i) {
        // The body itself two turns ahead, what it points at one turn ahead.
        if (i + 2 * kPrefetchAhead < bodies) prefetch(bodies_[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < bodies) bodies_[i + kPrefetchAhead]->prefetchStep();
        bodies_[i]->beforeStep(*bullet_, dt);
    }
}

void PhysicsWorld::physicsStep(float dt) {
    // Exits of colliders switched off since the last step come before anything new.
    events_->deliver();
    // Receivers may have switched colliders off during that delivery, and syncBeforeStep reads
    // colliders_ before its own refresh, so the leavers must be out by now.
    dropLeavers();
    syncBeforeStep(dt);
    bullet_->step(dt);
    const std::size_t bodies = bodies_.size();
    // Runs before events are delivered, so receivers find the objects where this step put them.
    for (std::size_t i = 0; i < bodies; ++i) {
        if (i + 2 * kPrefetchAhead < bodies) prefetch(bodies_[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < bodies) bodies_[i + kPrefetchAhead]->prefetchStep();
        bodies_[i]->afterStep();
    }
    touches_->collect(bullet_->dispatcher(), *events_);
    events_->deliver();
}

// Waiting any longer would lose these exits, as deliverOne drops an event once either collider's
// weak handle is empty.
void PhysicsWorld::objectDestroyed(SceneObject&) { events_->deliver(); }

}  // namespace zf
