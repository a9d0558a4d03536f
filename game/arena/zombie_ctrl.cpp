#include "game/arena/zombie_ctrl.h"

#include <array>
#include <string>

#include "game/arena/child_at_path.h"
#include "game/arena/zombie_birth_point_ctrl.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kMinSpeed = 1.7f;
constexpr float kMaxSpeed = 2.5f;

// Damage by the name of the collider object a shot went through; any other name is a leg.
struct BodyPartDamage {
    std::string_view part;
    int ZombieCtrl::*damage;
};
constexpr std::array kBodyPartDamage{
    BodyPartDamage{"Head", &ZombieCtrl::headShoot},
    BodyPartDamage{"Spine", &ZombieCtrl::TorsoShoot},
    BodyPartDamage{"LeftUpLeg", &ZombieCtrl::upperLegShoot},
    BodyPartDamage{"RightUpLeg", &ZombieCtrl::upperLegShoot},
};

}  // namespace

void ZombieCtrl::describe(zf::ClassBuilder<ZombieCtrl>& b) {
    b.field("target", &ZombieCtrl::target)
        .field("initSpeed", &ZombieCtrl::initSpeed)
        .field("life", &ZombieCtrl::life)
        .field("isDead", &ZombieCtrl::isDead)
        .field("isAtking", &ZombieCtrl::isAtking)
        .field("isWalking", &ZombieCtrl::isWalking)
        .field("createPoint", &ZombieCtrl::createPoint)
        .field("anim", &ZombieCtrl::anim)
        .field("zombieSound", &ZombieCtrl::zombieSound)
        .field("zombieDieSound", &ZombieCtrl::zombieDieSound)
        .field("attackHand", &ZombieCtrl::attackHand)
        .field("headShoot", &ZombieCtrl::headShoot)
        .field("upperLegShoot", &ZombieCtrl::upperLegShoot)
        .field("LegShoot", &ZombieCtrl::LegShoot)
        .field("TorsoShoot", &ZombieCtrl::TorsoShoot);
}

void ZombieCtrl::beforeFirstFrame() {
    auto* random = engine().find<zf::RandomSource>();
    initSpeed = random ? random->range(kMinSpeed, kMaxSpeed) : kMinSpeed;
    target = scene().findWithTag("Player");
    anim = object().get<zf::AnimationStateMachine>();
    if (anim) {
        anim->setSpeed(initSpeed);
    } else {
        zf::log::error("ZombieCtrl on '" + object().name() + "': no AnimationStateMachine; the zombie cannot move");
    }
    navigation_ = scene().findComponent<ArenaNavigation>();
    attackHand = childAtPath(object(), kAttackHandPath);
    if (!attackHand)
        zf::log::error("ZombieCtrl on '" + object().name() + "': no child at '" + std::string(kAttackHandPath) +
                       "'; the zombie cannot hurt the player");
    if (auto* audio = object().get<zf::AudioSource>()) {
        audio->setClip(zombieSound);
        audio->play();
    }
}

void ZombieCtrl::everyPhysicsStep() {
    // 1. The machine sees the flags of the previous step.
    if (anim) {
        anim->setBool("walking", isWalking);
        anim->setBool("die", isDead);
        anim->setBool("attack", isAtking);
    }
    // 2. Reach. Without a target there is nothing to approach or to attack.
    if (const zf::SceneObject* t = target.get()) {
        if (zf::distance(t->position(), object().position()) > kAttackReach) {
            isWalking = true;
            isAtking = false;
        } else {
            isAtking = true;
        }
    }
    // 3. The hand hurts only while the attack state plays.
    currentBaseState = anim ? anim->currentState(0) : zf::AnimStateInfo{};
    if (zf::SceneObject* hand = attackHand.get())
        if (auto* collider = hand->get<zf::Collider>())
            collider->setEnabled(static_cast<int>(currentBaseState.fullPathHash) == AttackState);
}

void ZombieCtrl::everyFrame() {
    if (isDead) return;
    if (life <= 0) {
        die();
        return;
    }
    if (const zf::SceneObject* t = target.get()) {
        // The whole direction: the zombie pitches toward a player above or below it. On the
        // player's own spot there is no direction, and the rotation stays. Walking straight at
        // a player behind a wall would press it into the wall for good: with a floor plan it
        // heads round instead (level, along its way), and straight at the player once in sight.
        const zf::Vec3 here = object().position();
        zf::Vec3 aim = t->position();
        if (ArenaNavigation* navigation = navigation_.get()) aim = navigation->steer(here, aim, route_);
        object().setRotation(zf::lookRotationOr(aim - here, object().rotation()));
    }
}

void ZombieCtrl::die() {
    if (auto* audio = object().get<zf::AudioSource>()) {
        audio->setClip(nullptr);
        audio->playOnce(zombieDieSound);
    }
    isDead = true;
    if (auto* body = object().get<zf::RigidBody>()) body->isKinematic = true;
    // The walking capsule stands upright; the body now falls out of it, and its limbs' own
    // colliders are what is left to bump into.
    if (auto* mover = object().get<zf::CapsuleMover>()) mover->setEnabled(false);
    if (zf::SceneObject* point = createPoint.get())
        if (auto* spawner = point->get<ZombieBirthPointCtrl>()) spawner->myZombieIsDead = true;
    createPoint = nullptr;
}

int ZombieCtrl::damageFor(std::string_view bodyPart) const {
    for (const BodyPartDamage& row : kBodyPartDamage)
        if (row.part == bodyPart) return this->*row.damage;
    return LegShoot;
}

}  // namespace game
