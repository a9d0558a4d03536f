/*
 * Runs a thrown weapon through ready, idle, throw and reload, or into an empty state. everyFrame
 * moves the model and reads the trigger; fire() then starts throwprojectile, a routine that spends
 * the loaded ammo, spawns the projectile and refills over timed steps. The idle clip is the gate:
 * trigger and grenade throws are accepted only while it plays, so each path back to readiness has
 * to end in it. currentammo is the loaded count and ammo the reserve, and both are reported to the
 * weapon selector.
 */
#include "game/player/molotov.h"

#include <algorithm>

#include "game/player/nlerp.h"
#include "game/player/playercontroller.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/messaging.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/input/input.h"
#include "platform/kits/weapon_messages.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace game {

void molotov::describe(zf::ClassBuilder<molotov>& b) {
    b.field("normalposition", &molotov::normalposition)
        .field("retractPos", &molotov::retractPos)
        .field("normalFOV", &molotov::normalFOV)
        .field("weaponnormalFOV", &molotov::weaponnormalFOV)
        .field("speed", &molotov::speed)
        .field("myAudioSource", &molotov::myAudioSource)
        .field("fireAudioSource", &molotov::fireAudioSource)
        .field("fireSound", &molotov::fireSound)
        .field("emptySound", &molotov::emptySound)
        .field("readySound", &molotov::readySound)
        .field("emptyAnim", &molotov::emptyAnim)
        .field("reloadAnim", &molotov::reloadAnim)
        .field("idleAnim", &molotov::idleAnim)
        .field("idleAnimSpeed", &molotov::idleAnimSpeed)
        .field("fireAnim", &molotov::fireAnim)
        .field("fireAnimSpeed", &molotov::fireAnimSpeed)
        .field("projectile", &molotov::projectile)
        .field("throwforce", &molotov::throwforce)
        .field("readyAnim", &molotov::readyAnim)
        .field("hideAnim", &molotov::hideAnim)
        .field("ammo", &molotov::ammo)
        .field("currentammo", &molotov::currentammo)
        .field("clipSize", &molotov::clipSize)
        .field("lighterparticles", &molotov::lighterparticles)
        .field("bottleparticles", &molotov::bottleparticles)
        .field("weaponcamera", &molotov::weaponcamera)
        .field("runXrotation", &molotov::runXrotation)
        .field("grenadethrower", &molotov::grenadethrower)
        .field("handmolotov", &molotov::handmolotov)
        .field("player", &molotov::player)
        .operation("fire", &molotov::fire)
        .operation("onstart", &molotov::onstart)
        .receive(zf::kDoRetract, &molotov::doRetract)
        .receive(zf::kDoNormal, &molotov::doNormal)
        .receive(zf::kPickAmmo, &molotov::pickAmmo);
}

void molotov::onCreated() {
    playercontrol = player ? player->get<playercontroller>() : nullptr;
    myanimation = object().get<zf::ClipPlayer>();
}

void molotov::beforeFirstFrame() {
    // The loaded count at the start becomes the clip size, replacing any value set in the scene.
    // It must be taken before a throw lowers currentammo.
    clipSize = currentammo;
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    // Second try, in case the clip player was not there yet in onCreated.
    if (!myanimation) myanimation = object().get<zf::ClipPlayer>();
    if (zf::ClipPlayer* clips = myanimation.get()) clips->stopAll();
    onstart();
}

bool molotov::clipPlaying(const zf::AnimClipRef& clip) const {
    const zf::ClipPlayer* clips = myanimation.get();
    return clips && !clip.name.empty() && clips->isPlaying(clip.name);
}

void molotov::play(const zf::AnimClipRef& clip) {
    if (zf::ClipPlayer* clips = myanimation.get(); clips && !clip.name.empty()) clips->play(clip.name);
}

float molotov::clipLength(const zf::AnimClipRef& clip) const {
    const zf::ClipPlayer* clips = myanimation.get();
    // A missing player or an unnamed clip gives length 0, so waits derived from it have no
    // duration.
    return clips && !clip.name.empty() ? clips->clipLength(clip.name) : 0.0f;
}

void molotov::sayReady() {
    if (zf::AudioSource* source = myAudioSource.get()) {
        source->setClip(readySound);
        source->setLoop(false);
        source->setVolume(1.0f);
        source->play();
    }
}

void molotov::setCanClimb(bool on) {
    if (playercontroller* pc = playercontrol.get()) pc->canclimb = on;
}

void molotov::setCanSwitch(bool on) {
    if (zf::WeaponSelector* s = inventory.get()) s->canSwitch = on;
}

// Returns the weapon to its starting state; besides the first start it also serves doNormal, so it
// must cope with being called repeatedly.
void molotov::onstart() {
    retract = false;
    if (myAudioSource) myAudioSource->stop();
    if (fireAudioSource) fireAudioSource->stop();
    if (bottleparticles) bottleparticles->setActive(false);
    if (lighterparticles) lighterparticles->setActive(false);
    // The reserve is added only when the selector is first found. Later calls skip this, or each
    // return to the weapon would add the ammo again.
    if (!inventory) {
        inventory = player ? player->get<zf::WeaponSelector>() : nullptr;
        if (inventory) inventory->addToCurrentReserve(ammo);
    }
    if (inventory) inventory->showAimOverlay(false);
    if (handmolotov) handmolotov->setActive(true);
    zf::ClipPlayer* clips = myanimation.get();
    if (clips) clips->stopAll();
    // Either a reserve or a loaded bottle is enough to be ready.
    if (ammo != 0 || currentammo > 0) {
        sayReady();
        play(readyAnim);
        canfire = true;
        if (clips && !idleAnim.name.empty()) {
            clips->setSpeed(idleAnim.name, idleAnimSpeed);
            // Idle is queued behind the ready clip, which holds back the trigger until the weapon
            // is up.
            clips->crossFadeQueued(idleAnim.name);
        }
    } else {
        play(emptyAnim);
        canfire = false;
    }
}

void molotov::everyFrame() {
    const float dt = clock().frameTime();
    const zf::Input* input = engine().find<zf::Input>();
    // 1. Fields of view, both computed before either is written.
    zf::SceneObject* mainObject = zf::findMainCamera(scene());
    zf::Camera* main = mainObject ? mainObject->get<zf::Camera>() : nullptr;
    zf::Camera* weapon = weaponcamera.get();
    // Closes 2 * dt of the remaining gap: at dt 0.02, a view of 70 heading for 60 moves to 69.6.
    // The 0 used without a camera is never written.
    const float mainFov = main ? glm::mix(main->fieldOfView, nextField, 2.0f * dt) : 0.0f;
    const float weaponFov = weapon ? glm::mix(weapon->fieldOfView, weaponnextfield, 2.0f * dt) : 0.0f;
    if (main) main->fieldOfView = mainFov;
    if (weapon) weapon->fieldOfView = weaponFov;
    // 2.
    const float my = input ? input->axis("Mouse Y") : 0.0f;
    const float mx = input ? input->axis("Mouse X") : 0.0f;
    const float st = clock().smoothedFrameTime();
    // 3.
    if (inventory) inventory->loadedCount = currentammo;
    // 4. Hand grenade, at most one a second.
    const auto now = static_cast<float>(clock().levelTime());
    if (input && input->held("ThrowGrenade") && clipPlaying(idleAnim) && inventory && inventory->grenades >= 1 &&
        now > inventory->lastGrenadeTime + 1.0f) {
        // Stamped before the routine starts and kept on the selector, so the one-second limit does
        // not depend on this weapon's own state.
        inventory->lastGrenadeTime = now;
        startRoutine(setThrowGrenade());
    }
    // 5. Position.
    const zf::Vec3 goal = retract ? retractPos : normalposition;
    // Retracting moves at twice the speed of coming back.
    const float step = (retract ? 2.0f * speed : speed) * dt;
    object().setLocalPosition(zf::moveTowards(object().localPosition(), goal, step));
    // 6. Sway.
    const bool running = playercontrol && playercontrol->running;
    // Mouse movement tilts the model for a moment: an axis value of 0.5 with a smoothed frame of
    // 0.02 s gives 0.2 degrees. Running adds its fixed tilt about x.
    wantedrotation = {my * 20.0f * st + (running ? runXrotation : 0.0f), mx * 20.0f * st, 0.0f};
    object().setLocalRotation(nlerp(object().localRotation(), zf::quatFromEuler(wantedrotation), 2.0f * speed * dt));
    // 7. Firing.
    const bool trigger = input && (input->held("Fire1") || input->axis("Fire1") > 0.1f);
    if (ammo == 0 && currentammo <= 0) {
        canfire = false;
        // Waiting for the source to fall silent keeps a held trigger from starting the sound on
        // every frame.
        if (trigger && myAudioSource && !myAudioSource->isPlaying()) myAudioSource->playOnce(emptySound);
        // Position and sway are already done, so an empty weapon still moves; only firing and the
        // return to idle are skipped.
        return;
    }
    zf::ClipPlayer* clips = myanimation.get();
    if (trigger && clipPlaying(idleAnim) && !isreloading && canfire) {
        // Idle has to stop first, because fire() gives up while any clip is playing.
        if (clips) clips->stop(idleAnim.name);
        fire();
    } else if (clips && !clips->isPlaying() && !idleAnim.name.empty()) {
        // Reached once the other clips have ended; bringing idle back is what lets the trigger
        // work again.
        clips->crossFade(idleAnim.name);
    }
}

void molotov::fire() {
    zf::ClipPlayer* clips = myanimation.get();
    // fire is also a bound operation, so it needs this guard of its own against calls that bypass
    // the trigger test.
    if (clips && clips->isPlaying()) return;
    if (zf::AudioSource* source = fireAudioSource.get()) {
        auto* random = engine().find<zf::RandomSource>();
        source->setClip(fireSound);
        // Pitch varies from 0.9 to 1.0, or stays at 0.95 without a random source.
        source->setPitch(0.9f + 0.1f * (random ? random->value() : 0.5f));
        source->play();
    }
    if (clips && !fireAnim.name.empty()) clips->setSpeed(fireAnim.name, fireAnimSpeed);
    play(fireAnim);
    startRoutine(throwprojectile(clipLength(fireAnim)));
}

// The waits split waitTime into 0.3, 0.3 and 0.4. For a 2 s clip the lighter goes out at 0.6 s,
// the bottle leaves at 1.2 s and the hand is filled again at 2 s.
zf::Routine molotov::throwprojectile(float waitTime) {
    if (lighterparticles) lighterparticles->setActive(true);
    co_await zf::waitSeconds(0.3 * waitTime);
    if (lighterparticles) lighterparticles->setActive(false);
    if (bottleparticles) bottleparticles->setActive(true);
    co_await zf::waitSeconds(0.3 * waitTime);
    if (handmolotov) handmolotov->setActive(false);
    // A throw spends the whole clip, not a single unit.
    currentammo -= clipSize;
    if (inventory) inventory->setCurrentReserve(ammo);
    if (projectile) {
        zf::SceneObject& bottle = scene().spawn(*projectile, object().position(), object().rotation());
        // The push follows the bottle's own axes, with a quarter as much upward as forward:
        // throwforce 400 gives 100 up and 400 ahead.
        if (auto* body = bottle.get<zf::RigidBody>())
            body->addRelativeForce({0.0f, 0.25f * throwforce, throwforce}, zf::ForceMode::Force);
    }
    co_await zf::waitSeconds(0.4 * waitTime);
    if (handmolotov) handmolotov->setActive(true);
    if (bottleparticles) bottleparticles->setActive(false);
    // With no reserve left there is nothing to reload, so the routine ends in the empty state.
    if (ammo < 1) {
        play(emptyAnim);
        canfire = false;
        co_return;
    }
    sayReady();
    play(reloadAnim);
    // Climbing and weapon switching stay blocked until the reload has finished; both are released
    // at the end of this routine.
    setCanClimb(false);
    setCanSwitch(false);
    isreloading = true;
    const float half = 0.5f * clipLength(reloadAnim);
    co_await zf::waitSeconds(half);
    // Takes no more than the reserve holds: clip size 3 with 2 in reserve loads 2 and leaves 0.
    // The count changes halfway through the reload clip.
    const int refill = std::clamp(clipSize, 0, ammo);
    currentammo = refill;
    ammo -= refill;
    if (inventory) inventory->setCurrentReserve(ammo);
    co_await zf::waitSeconds(half);
    isreloading = false;
    setCanSwitch(true);
    setCanClimb(true);
}

// Moves the weapon aside while the separate thrower object plays its throw, for as long as that
// object's clip lasts.
zf::Routine molotov::setThrowGrenade() {
    retract = true;
    float length = 0.0f;
    if (zf::SceneObject* thrower = grenadethrower.get()) {
        thrower->setActive(true);
        zf::broadcast(*thrower, zf::kThrowStuff);
        if (auto* clips = thrower->get<zf::ClipPlayer>()) length = clips->clipLength("throwAnim");
    }
    co_await zf::waitSeconds(length);
    retract = false;
    // Fetched again after the wait instead of keeping the earlier pointer, since the thrower may
    // have gone in the meantime.
    if (zf::SceneObject* thrower = grenadethrower.get()) thrower->setActive(false);
}

// A usable weapon leaves by its hide clip; otherwise everyFrame slides it to retractPos, until
// onstart clears the flag.
void molotov::doRetract() {
    if (canfire)
        play(hideAnim);
    else
        retract = true;
}

void molotov::doNormal() { onstart(); }

// Replaces the reserve instead of adding to it: with 2 held, a message of 5 leaves 5.
void molotov::pickAmmo(int inventoryAmmo) { ammo = inventoryAmmo; }

}  // namespace game
