/*
 * Handles a creature's whole death in one pass of everyFrame. Damage only subtracts, so several
 * hits between two frames still lead to a single death. The pass reads its position once and uses
 * it for both the replacement and the push, and asks for its own removal last.
 */
#include "game/enemies/creeper1.h"

#include "game/enemies/damage_message.h"
#include "game/enemies/kill_counter.h"
#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/preferences_store.h"

namespace game {
namespace {

constexpr float kPushRadius = 5.0f;
constexpr float kPushForce = 250.0f;
constexpr float kPushLift = 3.0f;
constexpr float kAttackDamage = 50.0f;

}  // namespace

void creeper1::describe(zf::ClassBuilder<creeper1>& b) {
    b.field("hitpoints", &creeper1::hitpoints)
        .field("spawnobject", &creeper1::spawnobject)
        .field("oldhitpoints", &creeper1::oldhitpoints)
        .field("dead", &creeper1::dead)
        .field("player", &creeper1::player)
        .operation("Attack", &creeper1::Attack)
        .receive(kDamage, &creeper1::Damage);
}

void creeper1::onEnabled() { oldhitpoints = hitpoints; }

void creeper1::everyFrame() {
    // Exactly 0 counts as dead: from the default 100, two hits of 50 are enough.
    if (hitpoints > 0.0f) return;
    zf::SceneObject& self = object();
    const zf::Vec3 centre = self.position();
    if (spawnobject) scene().spawn(*spawnobject, centre, self.rotation());
    // Colliders without a body, such as fixed scenery, are skipped. A body is pushed once for each
    // of its colliders found in the sphere.
    for (zf::Collider* c : zf::PhysicsWorld::of(scene()).overlapSphere(centre, kPushRadius, zf::kAllLayers))
        if (zf::RigidBody* body = c->attachedBody()) body->addExplosionForce(kPushForce, centre, kPushRadius, kPushLift);
    if (!dead) {
        dead = true;
        if (auto* prefs = engine().find<zf::PreferencesStore>()) addKill(*prefs);
    }
    scene().destroy(self);
}

void creeper1::Damage(float amount) { hitpoints -= amount; }

void creeper1::Attack() {
    if (zf::SceneObject* target = player.get()) zf::sendUpwards(*target, kDamage, kAttackDamage);
}

}  // namespace game
