/*
 * Turns each frame's input into one move of the capsule. everyFrame() takes the heading from the
 * camera, measures the velocity the earlier moves left, then hands over to climbFrame() or
 * walkFrame(), which both leave their result in moveDirection; the move itself comes near the end,
 * after the camera and the body animation are updated. moveDirection.y lives on between walking
 * frames, which is how jumps and falls build up. Losses of hit points go through Damage(), reached
 * by message, by a hard landing and by the stored rocket flag, and the death latch in everyFrame()
 * notices when they run out.
 */
#include "game/player/playercontroller.h"

#include <algorithm>
#include <cmath>

#include "game/flow/stored_keys.h"
#include "game/player/nlerp.h"
#include "game/player/player_messages.h"
#include "game/player/playerrotate.h"
#include "platform/anim/animation_state_machine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/text_label.h"
#include "platform/core/messaging.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/gui/image.h"
#include "platform/input/input.h"
#include "platform/kits/weapon_messages.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/capsule_mover.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr float kCeilingProbe = 1.8f;
constexpr float kLadderSnap = 0.05f;
constexpr float kHorElapsed = 0.2f;
constexpr float kVerElapsed = 0.8f;

zf::Vec3 normalisedOrZero(zf::Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : zf::Vec3(0.0f);
}

}  // namespace

void playercontroller::describe(zf::ClassBuilder<playercontroller>& b) {
    b.field("mycamera", &playercontroller::mycamera)
        .field("jumpHeight", &playercontroller::jumpHeight)
        .field("jumpinterval", &playercontroller::jumpinterval)
        .field("hitpoints", &playercontroller::hitpoints)
        .field("regen", &playercontroller::regen)
        .field("hurtsounds", &playercontroller::hurtsounds)
        .field("painflashtexture", &playercontroller::painflashtexture)
        .field("recoilCamera", &playercontroller::recoilCamera)
        .field("gravity", &playercontroller::gravity)
        .field("normalspeed", &playercontroller::normalspeed)
        .field("runspeed", &playercontroller::runspeed)
        .field("crouchspeed", &playercontroller::crouchspeed)
        .field("crouchHeight", &playercontroller::crouchHeight)
        .field("normalHeight", &playercontroller::normalHeight)
        .field("camerahighposition", &playercontroller::camerahighposition)
        .field("cameralowposition", &playercontroller::cameralowposition)
        .field("dampTime", &playercontroller::dampTime)
        .field<bool>("climbladder", &playercontroller::climbladder)
        .field<zf::Vec3>("ladderposition", &playercontroller::ladderposition)
        .field<zf::Vec3>("ladderforward", &playercontroller::ladderforward)
        .field<zf::Vec3>("climbdirection", &playercontroller::climbdirection)
        .field("climbspeed", &playercontroller::climbspeed)
        .field("canclimb", &playercontroller::canclimb)
        .field("running", &playercontroller::running)
        .field("canrun", &playercontroller::canrun)
        .field("myAudioSource", &playercontroller::myAudioSource)
        .field("playermesh", &playercontroller::playermesh)
        .field("playermeshNormalPosition", &playercontroller::playermeshNormalPosition)
        .field("playermeshForwardPosition", &playercontroller::playermeshForwardPosition)
        .field("falldamage", &playercontroller::falldamage)
        .field("falltreshold", &playercontroller::falltreshold)
        .field("mask", &playercontroller::mask)
        .field("died", &playercontroller::died)
        .field("healthtext", &playercontroller::healthtext)
        .receive(zf::kDamageMessage, &playercontroller::Damage);
}

void playercontroller::onCreated() { reference = &scene().createObject("reference"); }

void playercontroller::onDestroyed() {
    if (zf::SceneObject* frame = reference.get()) scene().destroy(*frame);
}

void playercontroller::beforeFirstFrame() {
    if (auto* prefs = engine().find<zf::PreferencesStore>()) prefs->setInt(StoredKeys::kRocketHit, 0);
    speed = normalspeed;
    if (zf::Image* flash = painflashtexture.get()) flash->color.w = 0.0f;
    died = false;
    cameranextposition = camerahighposition;
}

void playercontroller::everyPhysicsStep() {
    auto* prefs = engine().find<zf::PreferencesStore>();
    if (!prefs || prefs->getInt(StoredKeys::kRocketHit) != 1) return;
    // Cleared before the damage is dealt, so one stored hit is paid for once, however many physics
    // steps follow.
    prefs->setInt(StoredKeys::kRocketHit, 0);
    Damage(500.0f);
}

void playercontroller::everyFrame() {
    const float dt = clock().frameTime();
    const zf::Input* input = engine().find<zf::Input>();
    auto* mover = object().get<zf::CapsuleMover>();
    zf::AnimationStateMachine* body = playermesh ? playermesh->get<zf::AnimationStateMachine>() : nullptr;

    // 1. Heading from the camera's yaw.
    const float yaw = mycamera ? mycamera->eulerAngles().y : object().eulerAngles().y;
    if (zf::SceneObject* frame = reference.get()) {
        frame->setEulerAngles({0.0f, yaw, 0.0f});
        forward = frame->forward();
    } else {
        forward = {std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
    }
    // Forward turned a quarter to the right: yaw 90 gives forward (1, 0, 0) and right (0, 0, -1).
    right = {forward.z, 0.0f, -forward.x};
    // 2. Raw move input.
    const float h = input ? input->axisRaw("Horizontal") : 0.0f;
    const float v = input ? input->axisRaw("Vertical") : 0.0f;
    // 3. Velocity in the player's own frame.
    const zf::Vec3 velocity = mover ? mover->velocity() : zf::Vec3(0.0f);
    localvelocity = object().inverseTransformDirection(velocity);
    const bool grounded = mover && mover->isGrounded();
    // 4. Mode.
    climbing_ = climbladder && !grounded && canclimb;
    if (climbing_) {
        climbFrame(dt, input ? input->axis("Vertical") : 0.0f);
    } else {
        walkFrame(dt, h, v, localvelocity.z);
    }
    // 7. Death latch.
    if (hitpoints <= 0.0f && !died) {
        // Latched, so kWeaponTimeout is stored once; regeneration may lift the hit points above
        // zero again, but died stays set.
        died = true;
        if (auto* prefs = engine().find<zf::PreferencesStore>()) prefs->setInt(StoredKeys::kWeaponTimeout, 1);
    }
    // 8.-10. Camera height, animation.
    zf::SceneObject* camera = zf::findMainCamera(scene());
    if (camera) {
        const zf::Vec3 local = camera->localPosition();
        // With a frame of 0.02 s the camera covers 8 percent of what remains: from 1.75 towards
        // 0.9 the first step reaches 1.682. The clamp prevents overshoot on frames longer than
        // 0.25 s.
        cameranewpositionY = glm::mix(local.y, cameranextposition, std::clamp(4.0f * dt, 0.0f, 1.0f));
    }
    if (body) {
        body->setBool("grounded", grounded);
        // A stance speed of zero or less would divide by zero: the body then shows no stride.
        const float stride = speed > 0.0f ? 1.0f / speed : 0.0f;
        const float look = input ? input->axis("Mouse X") : 0.0f;
        // Velocity is relative to the stance's speed, which running leaves unchanged: by default
        // walking at 4 gives "ver" a target of 1 and running at 8 a target of 2.
        body->setFloat("hor", localvelocity.x * stride + look / 3.0f, dampTime, kHorElapsed);
        body->setFloat("ver", localvelocity.z * stride, dampTime, kVerElapsed);
    }
    if (camera) {
        const zf::Vec3 local = camera->localPosition();
        cameranewposition = {local.x, cameranewpositionY, local.z};
        camera->setLocalPosition(cameranewposition);
    }
    // 11.-13. Move and landing.
    if (mover) {
        mover->move(moveDirection * dt);
        const bool landed = mover->isGrounded();
        // Ground contact is read again after the move, while airTime still holds the whole fall,
        // because walkFrame() clears it only on the next grounded frame. With falldamage 10, 3 s
        // in the air cost 60 hit points.
        if (!prevGrounded && landed && airTime > falltreshold) Damage(airTime * falldamage * 2.0f);
        prevGrounded = landed;
    }
    // 14. Regeneration, also after death.
    if (hitpoints < maxhitpoints) hitpoints += regen * dt;
}

// Moves the player along the ladder while drawing it to ladderposition and turning it to
// ladderforward. Replacing all of moveDirection, its y included, keeps gravity out, and zeroing
// airTime makes a fall from the ladder count from the moment of leaving it.
void playercontroller::climbFrame(float dt, float smoothVertical) {
    if (playermesh)
        playermesh->setLocalPosition(zf::moveTowards(playermesh->localPosition(), playermeshForwardPosition, 2.0f * dt));
    if (auto* selector = object().get<zf::WeaponSelector>()) selector->hideWeapons = true;
    airTime = 0.0f;
    crouching = false;
    const zf::Vec3 d = ladderposition - object().position();
    addVector = glm::length(d) > kLadderSnap ? glm::normalize(d) : zf::Vec3(0.0f);
    if (zf::AnimationStateMachine* body = playermesh ? playermesh->get<zf::AnimationStateMachine>() : nullptr) {
        body->setBool("climbladder", true);
        body->setFloat("ver", smoothVertical);
    }
    if (auto* turn = object().get<playerrotate>()) turn->setEnabled(false);
    const zf::Input* input = engine().find<zf::Input>();
    const float v = input ? input->axisRaw("Vertical") : 0.0f;
    // The pull is added after normalising: up (0, 1, 0) plus a sideways pull (1, 0, 0) gives (1,
    // 1, 0), and at climbspeed 2 a velocity of (2, 2, 0).
    targetDirection = normalisedOrZero(v * climbdirection) + addVector;
    moveDirection = targetDirection * climbspeed;
    const zf::Quat facing = zf::lookRotationOr(ladderforward, object().rotation());
    object().setRotation(nlerp(object().rotation(), facing, 8.0f * dt));
}

// Undoes what climbFrame() set on the weapons, mesh and turning, then writes the horizontal part
// of moveDirection afresh and touches its y only for a jump or gravity. f is the local forward
// speed measured before this frame's move.
void playercontroller::walkFrame(float dt, float h, float v, float f) {
    if (auto* selector = object().get<zf::WeaponSelector>()) selector->hideWeapons = false;
    if (playermesh)
        playermesh->setLocalPosition(zf::moveTowards(playermesh->localPosition(), playermeshNormalPosition, 2.0f * dt));
    zf::AnimationStateMachine* body = playermesh ? playermesh->get<zf::AnimationStateMachine>() : nullptr;
    if (body) body->setBool("climbladder", false);
    if (auto* turn = object().get<playerrotate>()) turn->setEnabled(true);
    targetDirection = normalisedOrZero(h * right + v * forward);
    targetVelocity = targetDirection;

    const zf::Input* input = engine().find<zf::Input>();
    auto* mover = object().get<zf::CapsuleMover>();
    if (mover && mover->isGrounded()) {
        airTime = 0.0f;
        if (input && input->pressed("Crouch")) toggleStance();
        if (input && input->held("Jump") && clock().time() > nextjump) {
            nextjump = static_cast<float>(clock().time()) + jumpinterval;
            // Used as a starting upward speed, not a height: at 2 with gravity 20 the rise lasts
            // about 0.1 s.
            moveDirection.y = jumpHeight;
            if (body) body->setBool("jump", true);
        } else if (body) {
            body->setBool("jump", false);
        }
    } else {
        airTime += dt;
        moveDirection.y -= gravity * dt;
        // Pushed ahead on every airborne frame, so holding "Jump" repeats only once jumpinterval
        // has passed on the ground: after a last airborne frame at 10 s, with 1.5, the next jump
        // comes after 11.5 s.
        nextjump = static_cast<float>(clock().time()) + jumpinterval;
    }
    // Running needs forward motion already above 0.5, so it can't begin from a standstill,
    // backwards or purely sideways.
    const bool run = input && input->held("Fire2") && canrun && f > 0.5f && canrun2;
    targetVelocity *= run ? runspeed : speed;
    running = run;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
}

// Casts a single ray from the object's origin, which is the capsule's foot, so a surface within
// kCeilingProbe above the feet counts if its layer is in mask.
bool playercontroller::ceilingAbove() {
    zf::RayHit hit;
    return zf::PhysicsWorld::of(scene()).rayCast(object().position(), zf::kUp, kCeilingProbe,
                                                 static_cast<unsigned>(mask), hit);
}

void playercontroller::toggleStance() {
    const bool ceiling = ceilingAbove();
    if (crouching) {
        applyStance(true);
    } else if (!ceiling) {
        applyStance(false);
    }
    crouching = !crouching;
}

void playercontroller::applyStance(bool crouched) {
    if (zf::AnimationStateMachine* body = playermesh ? playermesh->get<zf::AnimationStateMachine>() : nullptr)
        body->setBool("crouch", crouched);
    const float height = crouched ? crouchHeight : normalHeight;
    if (auto* mover = object().get<zf::CapsuleMover>()) {
        mover->height = height;
        // Half the height keeps the foot at the object's origin: a capsule 2 tall spans 0 to 2,
        // one 1 tall spans 0 to 1.
        mover->center = {0.0f, height * 0.5f, 0.0f};
    }
    canrun = canrun2 = canclimb = !crouched;
    cameranextposition = crouched ? cameralowposition : camerahighposition;
    speed = crouched ? crouchspeed : normalspeed;
}

// Takes the hit points last, so the test for the sound sees the value before this hit and the
// killing one can be heard too. The result isn't clamped and may go below zero; further hits are
// then silent until regeneration brings it back to zero or more.
void playercontroller::Damage(float damage) {
    // A recoil camera without a view component simply takes no kick.
    if (zf::SceneObject* view = recoilCamera.get()) zf::send(*view, kDoRecoil, damage / 3.0f);
    if (myAudioSource && !myAudioSource->isPlaying() && hitpoints >= 0.0f) playHurtSound();
    hitpoints -= damage;
}

// Picks from slots 1 to n - 1 and swaps the choice into slot 0, which keeps it out of the next
// draw: from A, B, C with k = 2, C plays and the order becomes C, B, A. myAudioSource must be set,
// which Damage() checks.
void playercontroller::playHurtSound() {
    // Slot 0 is the clip played last and is never picked: with fewer than two there is none.
    const int n = static_cast<int>(hurtsounds.size());
    if (n < 2) return;
    auto* random = engine().find<zf::RandomSource>();
    const int k = random ? random->range(1, n) : 1;
    const auto slot = static_cast<std::size_t>(k);
    myAudioSource->setClip(hurtsounds[slot]);
    myAudioSource->setPitch(0.9f + 0.1f * (random ? random->value() : 0.5f));
    myAudioSource->play();
    std::swap(hurtsounds[0], hurtsounds[slot]);
}

}  // namespace game
