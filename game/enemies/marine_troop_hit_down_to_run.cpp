#include "game/enemies/marine_troop_hit_down_to_run.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "game/flow/one_shot_sound.h"
#include "game/flow/game_play.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/body_freeze.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

// Hit reactions that hold the chase while the model plays them.
constexpr std::array<std::string_view, 3> kHitReactions{"hit1", "fallBack", "fallToFace"};

constexpr float kTurnRate = 9.0f;
constexpr float kDrainPerSecond = 5.0f;
constexpr double kHitDownHold = 2.0;
constexpr double kAttackSoundRest = 2.0;

// Playing a clip that already plays at full weight changes nothing (nothing else of its layer
// can be playing then); skipping the call spares the player a pose computation, twice a frame
// for every chasing zombie.
void playClip(zf::ClipPlayer& clips, const std::string& name) {
    // A clip that is not playing weighs 0: one look-up answers both questions.
    if (clips.weight(name) >= 1.0f) return;
    clips.play(name);
}

// Stopping a clip that is not playing changes nothing either.
void stopClip(zf::ClipPlayer& clips, const std::string& name) {
    if (clips.isPlaying(name)) clips.stop(name);
}

// The rotation with Euler angles (0, yaw of q, 0): what setting the Euler angles to
// (0, eulerAngles().y, 0) gives, without the round trip through all three angles.
zf::Quat yawOnly(zf::Quat q) {
    const zf::Vec3 f = q * zf::kForward;
    float yaw;
    if (f.x * f.x + f.z * f.z > 1e-10f) {
        yaw = std::atan2(f.x, f.z);
    } else {
        // Looking straight up or down: the yaw is read from the right axis.
        const zf::Vec3 r = q * zf::kRight;
        yaw = std::atan2(-r.z, r.x);
    }
    return zf::Quat(std::cos(0.5f * yaw), 0.0f, std::sin(0.5f * yaw), 0.0f);
}

}  // namespace

void MarineTroopHitDownToRun::describe(zf::ClassBuilder<MarineTroopHitDownToRun>& b) {
    b.field("healthDecrease", &MarineTroopHitDownToRun::healthDecrease)
        .field("attackDist", &MarineTroopHitDownToRun::attackDist)
        .field("player", &MarineTroopHitDownToRun::player)
        .field("moveAnim", &MarineTroopHitDownToRun::moveAnim)
        .field("attackAnim", &MarineTroopHitDownToRun::attackAnim)
        .field("idleAnim", &MarineTroopHitDownToRun::idleAnim)
        .field("zombieAttack1", &MarineTroopHitDownToRun::zombieAttack1)
        .field("model", &MarineTroopHitDownToRun::model)
        .field("_me", &MarineTroopHitDownToRun::_me)
        .field("zombieForDist", &MarineTroopHitDownToRun::zombieForDist)
        .field("playerForDist", &MarineTroopHitDownToRun::playerForDist)
        .field("tempspeed", &MarineTroopHitDownToRun::tempspeed)
        .field("zombieActivationDistance", &MarineTroopHitDownToRun::zombieActivationDistance)
        .field("localSpeed", &MarineTroopHitDownToRun::localSpeed)
        .field("isEnemyReloadComplete", &MarineTroopHitDownToRun::isEnemyReloadComplete)
        .field("checkAudio", &MarineTroopHitDownToRun::checkAudio)
        .operation("ReloadAnimStop", &MarineTroopHitDownToRun::ReloadAnimStop)
        .operation("SoliderHitPlayer", &MarineTroopHitDownToRun::SoliderHitPlayer)
        .operation("Attack", &MarineTroopHitDownToRun::Attack);
}

void MarineTroopHitDownToRun::beforeFirstFrame() {
    clock().setTimeScale(1.0f);
    tempspeed = localSpeed;
    if (!_me) _me = &object();
    if (zf::ClipPlayer* clips = modelClips()) {
        clips->setWrapMode(moveAnim.name, zf::WrapMode::Loop);
        clips->setWrapMode(attackAnim.name, zf::WrapMode::Loop);
        clips->setWrapMode(idleAnim.name, zf::WrapMode::Once);
    }
}

void MarineTroopHitDownToRun::everyFrame() {
    const zf::SceneObject* target = player.get();
    if (!target) return;  // nothing to hunt
    zf::SceneObject& self = me();
    const float dt = clock().frameTime();
    const float d = zf::distance(self.position(), target->position());
    const bool inReach = d <= attackDist;
    zf::ClipPlayer* clips = modelClips();

    // 1. Clip choice (strictly inside the reach: at exactly attackDist it still runs).
    if (d < attackDist) {
        if (clips) {
            playClip(*clips, attackAnim.name);
            stopClip(*clips, moveAnim.name);
        }
    } else {
        if (clips) playClip(*clips, moveAnim.name);
        turnTowardPlayer(self, *target, dt);
        requestForwardMove(self, dt);
        if (clips) clips->setWrapMode(attackAnim.name, zf::WrapMode::Loop);
    }

    // 2. Too far from the player (between the two distance points): held still.
    if (zombieForDist && playerForDist &&
        zf::distance(zombieForDist->position(), playerForDist->position()) > static_cast<float>(zombieActivationDistance)) {
        setConstraints(zf::kFreezeAll);
        return;
    }

    // 3. First contact: one frame's stop, and every enemy's chase waits 2 s.
    if (inReach && !isEnemyHitDown && !isEnemyReloadComplete) {
        isEnemyHitDown = true;
        links_.holdsHitDown = true;
        if (clips) stopClip(*clips, attackAnim.name);
        callLater("ReloadAnimStop", kHitDownHold);
        setConstraints(zf::kFreezeAll);
        setGravity(true);
        isEnemyReloadComplete = true;
        return;
    }

    // 4. Chase.
    if (!inReach && !isEnemyHitDown) {
        setGravity(true);
        if (clips)
            for (std::string_view reaction : kHitReactions)
                if (clips->isPlaying(reaction)) return;
        if (clips) stopClip(*clips, attackAnim.name);
        localSpeed = tempspeed;
        setConstraints(zf::kFreezeNone);
        turnTowardPlayer(self, *target, dt);
        requestForwardMove(self, dt);
        if (clips) playClip(*clips, moveAnim.name);
        return;
    }

    // 5. Attack (not while paused, nor once the level is cleared).
    if (inReach && GamePlay::playerCanBeHurt()) {
        localSpeed = 0.0f;
        startRoutine(AttackAnimation());
        GamePlay::playerHealth -= healthDecrease * dt * kDrainPerSecond;
        isAttacked = true;
        if (checkAudio) {
            PlayAudioClip(zombieAttack1, object().position(), 1.0f);
            checkAudio = false;
            callLater("SoliderHitPlayer", kAttackSoundRest);
        }
        Attack();
        setConstraints(zf::kFreezeAll);
        return;
    }

    // 6. In reach while paused or cleared, or held back by another enemy's first contact.
    if (clips) clips->setLayer(attackAnim.name, -1);
    localSpeed = tempspeed;
}

void MarineTroopHitDownToRun::onDestroyed() {
    if (links_.holdsHitDown) isEnemyHitDown = false;
    links_.holdsHitDown = false;
}

void MarineTroopHitDownToRun::ReloadAnimStop() {
    isEnemyHitDown = false;
    links_.holdsHitDown = false;
}

void MarineTroopHitDownToRun::SoliderHitPlayer() {
    checkAudio = true;
    zf::log::debug("invoke called");
}

void MarineTroopHitDownToRun::PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume) {
    if (!links_.audio) links_.audio = object().get<zf::AudioSource>();
    playOneShot(scene(), links_.audio.get(), clip, position, volume);
}

void MarineTroopHitDownToRun::Attack() {
    const zf::SceneObject* target = player.get();
    if (!target) return;
    zf::SceneObject& self = me();
    const float dt = clock().frameTime();
    turnTowardPlayer(self, *target, dt);
    requestForwardMove(self, dt);
}

zf::Routine MarineTroopHitDownToRun::AttackAnimation() {
    // The clips live on the model; a root of its own with clips comes first.
    zf::ClipPlayer* clips = object().get<zf::ClipPlayer>();
    if (!clips) clips = modelClips();
    float length = 0.0f;
    if (clips) {
        // Already in at full weight (the clip choice played it): a new fade would restart nothing.
        if (!(clips->isPlaying(attackAnim.name) && clips->weight(attackAnim.name) >= 1.0f)) clips->crossFade(attackAnim.name);
        length = clips->clipLength(attackAnim.name);
    }
    co_await zf::waitSeconds(length);
}

zf::ClipPlayer* MarineTroopHitDownToRun::modelClips() {
    // Asked several times a frame. While the clip player found last time is there, so is its
    // object: the same model needs no look at the object itself.
    if (zf::ClipPlayer* clips = links_.modelClips.get(); clips && model.stored() == links_.modelSeen) return clips;
    zf::SceneObject* m = model.get();
    if (m != links_.modelSeen) {
        links_.modelSeen = m;
        links_.modelClips = m ? m->get<zf::ClipPlayer>() : nullptr;
    }
    return links_.modelClips.get();
}

void MarineTroopHitDownToRun::turnTowardPlayer(zf::SceneObject& self, const zf::SceneObject& target, float dt) {
    const zf::Quat current = self.rotation();
    // Standing on the player leaves no direction to look along: the rotation stays.
    const zf::Quat wanted = lookAlong(target.position() - self.position()).value_or(current);
    self.setRotation(yawOnly(zf::slerpClamped(current, wanted, kTurnRate * dt)));
}

std::optional<zf::Quat> MarineTroopHitDownToRun::lookAlong(zf::Vec3 direction) {
    // Compared bit for bit: the answer is reused only for the very same input.
    if (!links_.lookKnown || std::memcmp(&direction, &links_.lookDirection, sizeof direction) != 0) {
        links_.look = zf::lookRotationIfAny(direction);
        links_.lookDirection = direction;
        links_.lookKnown = true;
    }
    return links_.look;
}

void MarineTroopHitDownToRun::requestForwardMove(zf::SceneObject& self, float dt) {
    const zf::Vec3 step = self.transformDirection({0.0f, 0.0f, localSpeed}) * dt;
    if (zf::RigidBody* b = body()) {
        b->moveTo(object().position() + step);
    } else {
        // Without a body the object itself is moved (enemies that physics does not carry).
        object().setPosition(object().position() + step);
    }
}

void MarineTroopHitDownToRun::setConstraints(int freeze) {
    zf::RigidBody* b = body();
    if (!b) return;
    b->constraints = freeze;
}

void MarineTroopHitDownToRun::setGravity(bool on) {
    if (zf::RigidBody* b = body()) b->useGravity = on;
}

zf::RigidBody* MarineTroopHitDownToRun::findBody() {
    links_.body = object().get<zf::RigidBody>();
    return links_.body.get();
}

}  // namespace game
