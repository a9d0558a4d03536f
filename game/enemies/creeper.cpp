/*
 * Turns a bare health number into what is seen of a zombie's hurt and death. Damage only plays a
 * sound and subtracts; everyFrame later compares the number with the last one seen, updates the
 * bar and, at zero, calls runDeathSequence and countKill. Two latches keep each of those to one
 * run: isDead stays true until the sequence has run, dead turns true with the count.
 * beforeFirstFrame has to set Max_HitPoints before a frame divides by it.
 */
#include "game/enemies/creeper.h"

#include <array>
#include <string>
#include <string_view>

#include "game/enemies/damage_message.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/kill_counter.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/one_shot_sound.h"
#include "game/enemies/patrol_behavior.h"
#include "game/flow/stored_keys.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/random_source.h"
#include "platform/gui/image.h"
#include "platform/gui/minimap_item.h"
#include "platform/kits/explodable.h"
#include "platform/physics/body_freeze.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/preferences_store.h"

namespace game {
namespace {

// Every zombie clip any model of the game may hold; all of them stop at death.
constexpr std::array<std::string_view, 47> kZombieClips{
    "attack1",  "attack2",   "crawl",       "crouch",          "eat1",           "eat2",     "hit1",     "hit2",
    "idle",     "repose",    "run",         "shamble",         "standUp",        "walk",     "zombieRun", "Attack_1",
    "Attack_2", "Attack_3",  "Crawling",    "Crawling_Attack", "Eating_crawling", "idle_1",  "idle_2",   "idle_3",
    "idle_4",   "Run_1",     "Run_2",       "Walk_1",          "Walk_2",         "Walk_3",   "Walk_4",   "Walk_5",
    "attack01", "attack02",  "caution",     "eat",             "idle01",         "idle02",   "on_all_four_A",
    "on_all_four_B", "on_all_four_eat", "walk01", "walk02",   "attack",         "ZombieAttack", "ZombieBiting",
    "ZombieNeckBite"};

}  // namespace

void creeper::describe(zf::ClassBuilder<creeper>& b) {
    b.field("destroye", &creeper::destroye)
        .field("canvas", &creeper::canvas)
        .field("img", &creeper::img)
        .field("Max_HitPoints", &creeper::Max_HitPoints)
        .field("temp", &creeper::temp)
        .field("blood", &creeper::blood)
        .field("anims", &creeper::anims)
        .field("isDead", &creeper::isDead)
        .field("deadAnim", &creeper::deadAnim)
        .field("model", &creeper::model)
        .field("patrol", &creeper::patrol)
        .field("marineAI", &creeper::marineAI)
        .field("activation", &creeper::activation)
        .field("hitpoints", &creeper::hitpoints)
        .field("myaudio", &creeper::myaudio)
        .field("hurtSounds", &creeper::hurtSounds)
        .field("oldhitpoints", &creeper::oldhitpoints)
        .field("dead", &creeper::dead)
        .operation("Attack", &creeper::Attack)
        .receive(kDamage, &creeper::Damage);
}

// Taking the current health as already seen keeps the bar hidden in the next frame, unless damage
// arrives in between.
void creeper::onEnabled() {
    myaudio = object().get<zf::AudioSource>();
    oldhitpoints = hitpoints;
}

void creeper::beforeFirstFrame() {
    if (hitpoints > 0.0f) {
        Max_HitPoints = hitpoints;
    } else {
        zf::log::error("creeper on '" + object().name() + "': hitpoints must be above 0 at the start, got " +
                       std::to_string(hitpoints) + "; the health bar takes 1 as full health");
        Max_HitPoints = 1.0f;
    }
    if (model)
        if (auto* clips = model->get<zf::ClipPlayer>()) clips->setWrapMode(deadAnim.name, zf::WrapMode::Once);
    // Arms the sequence whatever value the field held; the first frame at or below zero health
    // then runs it.
    isDead = true;
}

void creeper::everyFrame() {
    temp = hitpoints / Max_HitPoints;
    if (img) img->object().setLocalScale({temp, 1.0f, 1.0f});

    // The bar shows for one frame per change. After a hit from 100 to 70 this frame finds 100
    // against 70, stores 70 and shows the bar; the next finds 70 twice and hides it. Exact
    // comparison works because the old value is a plain copy.
    if (oldhitpoints == hitpoints) {
        zf::log::debug("No Damage");
        if (canvas) canvas->setActive(false);
    } else {
        oldhitpoints = hitpoints;
        zf::log::debug("DamageRunning");
        if (canvas) canvas->setActive(true);
    }

    if (hitpoints > 0.0f) return;
    // Has to follow the bar block: the killing hit is itself a change and has just switched the
    // canvas on, and the sequence switches it off again.
    if (isDead) runDeathSequence();
    if (!dead) countKill();
}

void creeper::runDeathSequence() {
    if (canvas) canvas->setActive(false);
    ExplodeObject(object());
    if (patrol) patrol->setEnabled(false);
    if (marineAI) marineAI->setEnabled(false);
    // DeactivePat enables the AI in every frame with the player in range, so leaving it on would
    // undo the line above.
    if (activation) activation->setEnabled(false);
    if (auto* capsule = object().get<zf::CapsuleCollider>()) capsule->setEnabled(false);
    // Without its collider the body would fall through the ground for ever: the remains stay.
    if (auto* body = object().get<zf::RigidBody>()) body->constraints = zf::kFreezeAll;
    if (anims)
        for (std::string_view clip : kZombieClips) anims->stop(clip);
    if (blood) scene().spawn(*blood, object().position() + zf::Vec3(0.0f, 1.0f, 0.0f), zf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    object().setTag("Untagged");
    if (destroye) destroye->removeMarker(true);
    // Health stays at or below zero from here on, so this flag alone stops the sequence from
    // running again next frame.
    isDead = false;
}

void creeper::countKill() {
    // Set before the store is looked up: without a PreferencesStore the kill goes uncounted and is
    // not tried again.
    dead = true;
    if (auto* prefs = engine().find<zf::PreferencesStore>()) addKill(*prefs);
}

void creeper::Damage(float damage) {
    // Health is tested before the subtraction, so the killing hit can still be heard. A hit during
    // a playing sound is silent but costs health all the same. Two clips are the minimum because
    // index 1 is the fallback without a RandomSource.
    if (myaudio && !myaudio->isPlaying() && hitpoints >= 0.0f && hurtSounds.size() >= 2) {
        auto* random = engine().find<zf::RandomSource>();
        const int i = random ? random->range(1, static_cast<int>(hurtSounds.size())) : 1;
        PlayAudioClip(hurtSounds[static_cast<std::size_t>(i)], object().position(), 1.0f);
    }
    hitpoints -= damage;
}

void creeper::PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume) {
    playOneShot(scene(), myaudio.get(), clip, position, volume);
}

void creeper::ExplodeObject(zf::SceneObject& obj) {
    // The callback captures this component, which therefore has to exist for as long as the burst
    // may still report.
    if (auto* exploder = obj.get<zf::Explodable>())
        exploder->explode([this](float time, zf::ExplosionState state) { OnExplosion(time, state); });
}

void creeper::OnExplosion(float, zf::ExplosionState) {}

void creeper::Attack() {}

}  // namespace game
