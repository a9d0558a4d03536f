/*
 * Runs the player's arms, footsteps, shots and injuries. Each frame settles the idle clip and the
 * footsteps, then calls fire when the button is held and the shoot clip is over; fire starts that
 * clip, spawns the flash and calls Shoot, which casts the ray, takes life from a zombie and leaves
 * an impact effect. Injuries come in separately, through the trigger hook or the Injured
 * operation. Shoot is an operation too, and calling it directly skips the clip, flash, sound and
 * rate of fire.
 */
#include "game/arena/player_ctrl.h"

#include <limits>

#include "game/arena/zombie_ctrl.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr double kMuzzleFlashLife = 0.03;
constexpr double kImpactLife = 0.3;

// The object a shot hit: the one of the body that owns the collider, or the collider's own.
// A collider on a child object belongs to the nearest body above it, as a zombie's limbs
// belong to the zombie.
zf::SceneObject& shotObject(const zf::RayHit& hit) {
    if (hit.body) return hit.body->object();
    // Without a body in the hit, the search goes up from the collider; an object with no body
    // above it stands for itself.
    if (auto* body = hit.collider->object().getInParents<zf::RigidBody>()) return body->object();
    return *hit.object;
}

}  // namespace

void PlayerCtrl::describe(zf::ClassBuilder<PlayerCtrl>& b) {
    b.field("life", &PlayerCtrl::life)
        .field("blood", &PlayerCtrl::blood)
        .field("endBlood", &PlayerCtrl::endBlood)
        .field("plintShoot", &PlayerCtrl::plintShoot)
        .field("plintBloodShoot", &PlayerCtrl::plintBloodShoot)
        .field("plintDustShoot", &PlayerCtrl::plintDustShoot)
        .field("shootOrigin", &PlayerCtrl::shootOrigin)
        .field("shootRayOrigin", &PlayerCtrl::shootRayOrigin)
        .field("walkStep", &PlayerCtrl::walkStep)
        .field("weaponShoot", &PlayerCtrl::weaponShoot)
        .operation("Shoot", &PlayerCtrl::Shoot)
        .operation("Injured", &PlayerCtrl::Injured);
}

void PlayerCtrl::beforeFirstFrame() {
    arms_ = object().get<zf::ClipPlayer>();
    audio_ = object().get<zf::AudioSource>();
    if (arms_) arms_->setSpeed(kShootClip, kShootSpeed);
    shootRayOrigin = zf::findMainCamera(scene());
}

void PlayerCtrl::everyFrame() {
    zf::ClipPlayer* arms = arms_.get();
    if (arms && !arms->isPlaying(kShootClip)) arms->play(kIdleClip);

    const auto* input = engine().find<zf::Input>();
    if (!input) return;
    if (zf::AudioSource* audio = audio_.get()) {
        if (input->axis("Horizontal") == 0.0f && input->axis("Vertical") == 0.0f) {
            audio->setClip(nullptr);
        } else if (!audio->isPlaying()) {
            // Reached only while the source is silent, so the step sound is not restarted on each
            // frame of walking.
            audio->setClip(walkStep);
            audio->play();
        }
    }
    // Without the arms' clips there is no rate of fire to keep: nothing fires.
    if (input->held("Mouse0") && arms && !arms->isPlaying(kShootClip)) fire();
}

void PlayerCtrl::fire() {
    // everyFrame has checked arms_ before calling, so it is not null here. The playing clip is
    // what holds back the next shot until it ends.
    arms_->play(kShootClip);
    const zf::SceneObject* muzzle = shootOrigin.get();
    const zf::SceneObject* pattern = plintShoot.get();
    zf::SceneObject* flash = nullptr;
    if (muzzle && pattern) {
        flash = &scene().spawn(*pattern, muzzle->position(), muzzle->rotation());
        if (const zf::SceneObject* eye = shootRayOrigin.get()) flash->lookAt(eye->position());
        auto* random = engine().find<zf::RandomSource>();
        const float roll = random ? static_cast<float>(random->range(0, 360)) : 0.0f;
        // The roll comes after lookAt has set the direction, and varies the flash from shot to
        // shot; without a random source it is 0.
        flash->rotate({0.0f, 0.0f, roll});
    }
    Shoot();
    if (flash) scene().destroy(*flash, kMuzzleFlashLife);
    if (zf::AudioSource* audio = audio_.get()) audio->playOnce(weaponShoot, 1.0f);
}

void PlayerCtrl::Shoot() {
    ++shots_;
    const zf::SceneObject* eye = shootRayOrigin.get();
    if (!eye) return;
    zf::RayHit hit;
    if (!zf::PhysicsWorld::of(scene()).rayCast(eye->position(), eye->forward(), std::numeric_limits<float>::infinity(),
                                              kShotLayers, hit))
        return;
    zf::SceneObject& struck = shotObject(hit);
    const zf::SceneObject* impact = plintDustShoot.get();
    // The tag and the controller belong to the struck object, while damage goes by the name of the
    // collider's own object, such as a limb below it.
    if (struck.tag() == "Zombie") {
        impact = plintBloodShoot.get();
        // Something tagged as a zombie without a zombie's controller takes no damage.
        if (auto* zombie = struck.get<ZombieCtrl>()) {
            const std::string& part = hit.collider->object().name();
            // Taken before the damage so that a kill counts once: life 30 less 50 gives -20 and a
            // kill, while a further hit finds life below 0 and adds to hits_ alone.
            const bool standing = zombie->life > 0;
            zombie->life -= zombie->damageFor(part);
            ++hits_[part];
            if (standing && zombie->life <= 0) ++kills_;
        }
    }
    if (impact) spawnImpact(*impact, hit);
}

void PlayerCtrl::spawnImpact(const zf::SceneObject& pattern, const zf::RayHit& hit) {
    // Shoot has already returned when shootRayOrigin is null, so it is followed here without a
    // test.
    const zf::SceneObject& eye = *shootRayOrigin;
    zf::SceneObject& effect = scene().spawn(pattern, hit.point, eye.rotation());
    effect.lookAt(eye.position());
    scene().destroy(effect, kImpactLife);
}

void PlayerCtrl::Injured() {
    // Tested before the loss, so the hit that brings life to 0 still spawns blood: from 100, five
    // hits reach 0 and the sixth is the first to spawn endBlood.
    if (life == 0) {
        if (const zf::SceneObject* pattern = endBlood.get()) scene().spawn(*pattern, pattern->position(), pattern->rotation());
    } else if (life > 0) {
        life -= kHitCost;
        if (const zf::SceneObject* pattern = blood.get()) scene().spawn(*pattern, pattern->position(), pattern->rotation());
    }
}

void PlayerCtrl::onEnterTrigger(zf::Collider& other) {
    if (other.object().name() == "LeftHand") Injured();
}

}  // namespace game
