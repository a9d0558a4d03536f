/*
 * Runs a gun from the player's input: everyFrame settles the kick, completes a due reload and
 * reads the trigger, then fire spends a round and discharge casts the shot and shows its effects.
 * Rounds in the clip live here in loaded, while the reserve lives in the WeaponSelector found
 * among the parents, so a reload moves rounds from one to the other. Without a selector the gun
 * still fires what is loaded but cannot reload.
 */
#include "platform/kits/firearm.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/device/random_source.h"
#include "platform/input/input.h"
#include "platform/kits/damage_sources.h"
#include "platform/kits/hit_marker.h"
#include "platform/kits/weapon_messages.h"
#include "platform/kits/weapon_selector.h"

namespace zf {
namespace {

// Gun kick springs back at this share of the way per second.
constexpr float kKickReturn = 12.0f;

// The object itself or the nearest parent with `tag`, or null.
SceneObject* taggedUp(SceneObject* o, const std::string& tag) {
    for (; o; o = o->parent())
        if (o->tag() == tag) return o;
    return nullptr;
}

}  // namespace

void Firearm::describe(ClassBuilder<Firearm>& b) {
    b.field("damage", &Firearm::damage)
        .field("fireRate", &Firearm::fireRate)
        .field("automatic", &Firearm::automatic)
        .field("spread", &Firearm::spread)
        .field("range", &Firearm::range)
        .field("clipSize", &Firearm::clipSize)
        .field("loaded", &Firearm::loaded)
        .field("startReserve", &Firearm::startReserve)
        .field("reloadTime", &Firearm::reloadTime)
        .field("kick", &Firearm::kick)
        .field("layerMask", &Firearm::layerMask)
        .field("aimFrom", &Firearm::aimFrom)
        .field("muzzle", &Firearm::muzzle)
        .field("muzzleFlash", &Firearm::muzzleFlash)
        .field("impact", &Firearm::impact)
        .field("bloodImpact", &Firearm::bloodImpact)
        .field("fleshTag", &Firearm::fleshTag)
        .field("fireSound", &Firearm::fireSound)
        .field("emptySound", &Firearm::emptySound)
        .field("reloadSound", &Firearm::reloadSound)
        .field("drawSound", &Firearm::drawSound)
        .operation("reload", &Firearm::reload)
        .receive(kDoNormal, &Firearm::doNormal)
        .receive(kDoRetract, &Firearm::doRetract)
        .receive(kPickAmmo, &Firearm::pickAmmo);
}

WeaponSelector* Firearm::selector() {
    if (!selector_) selector_ = object().getInParents<WeaponSelector>();
    return selector_.get();
}

SceneObject& Firearm::aimObject() const {
    if (aimFrom) return *aimFrom;
    return object().parent() ? *object().parent() : object();
}

// Adds to the reserve rather than setting it, so rounds already there are kept. armed_ is set only
// once a selector is found, so a call that comes too early is made good by a later one.
void Firearm::armOnce() {
    if (armed_) return;
    WeaponSelector* s = selector();
    if (!s) return;
    armed_ = true;
    const int me = s->indexOf(object());
    s->setReserveOf(me, s->reserveOf(me) + startReserve);
}

void Firearm::beforeFirstFrame() {
    // audio_ must be found before doNormal, which plays the draw sound: play is silent without it.
    audio_ = object().get<AudioSource>();
    rest_ = object().localPosition();
    restTaken_ = true;
    armOnce();
    doNormal();
}

void Firearm::doNormal() {
    armOnce();
    clicked_ = false;
    play(drawSound);
    if (WeaponSelector* s = selector()) s->showAimOverlay(true);
}

void Firearm::doRetract() {
    reloadEnds_ = 0.0;
    // If the message arrives before beforeFirstFrame has recorded rest_, moving the gun would put
    // it at a position that was never taken.
    if (restTaken_) object().setLocalPosition(rest_);
}

void Firearm::pickAmmo(int) {}

void Firearm::reload() {
    WeaponSelector* s = selector();
    if (!s || isReloading() || loaded >= clipSize) return;
    if (s->reserveOf(s->indexOf(object())) <= 0) return;
    reloadEnds_ = clock().time() + std::max(0.0f, reloadTime);
    play(reloadSound);
}

void Firearm::finishReload() {
    reloadEnds_ = 0.0;
    WeaponSelector* s = selector();
    if (!s) return;
    const int me = s->indexOf(object());
    // Limited by both the room in the clip and the reserve: with a clip of 30, 12 loaded and 10 in
    // reserve, 10 move and the gun holds 22.
    const int moved = std::clamp(clipSize - loaded, 0, s->reserveOf(me));
    loaded += moved;
    s->setReserveOf(me, s->reserveOf(me) - moved);
}

void Firearm::everyFrame() {
    WeaponSelector* s = selector();
    if (s && s->current() == &object()) s->loadedCount = loaded;
    if (restTaken_) {
        // A frame of 1/60 s closes 0.2 of the gap to rest_. The clamp keeps a frame longer than
        // 1/12 s from overshooting.
        const float t = std::clamp(kKickReturn * clock().frameTime(), 0.0f, 1.0f);
        object().setLocalPosition(glm::mix(object().localPosition(), rest_, t));
    }
    if (isReloading() && clock().time() >= reloadEnds_) finishReload();

    const Input* input = engine().find<Input>();
    if (!input) return;
    if (input->pressed("Reload")) reload();
    const bool trigger = input->held("Fire1") || input->axisRaw("Fire1") > 0.1f;
    const bool pulled = input->pressed("Fire1");
    // clicked_ lets the empty sound play once per pull; letting go of the trigger readies it
    // again.
    if (!trigger) clicked_ = false;
    if (!trigger || isReloading() || (!automatic && !pulled)) return;
    if (clock().time() < nextShot_) return;
    if (loaded <= 0) {
        if (s && s->reserveOf(s->indexOf(object())) > 0) {
            reload();
        } else if (!clicked_) {
            clicked_ = true;
            play(emptySound);
        }
        return;
    }
    // A fireRate of 10 leaves 0.1 s between shots; 0 or less leaves no wait, so the limit is one
    // shot per frame.
    nextShot_ = clock().time() + (fireRate > 0.0f ? 1.0 / fireRate : 0.0);
    fire();
}

void Firearm::fire() {
    if (loaded <= 0) return;
    --loaded;
    if (WeaponSelector* s = selector()) ++s->shots;
    SceneObject& aim = aimObject();
    Vec3 dir = aim.forward();
    // The square root spreads shots evenly over the circle, where a uniform value used directly
    // would crowd them at the centre. With spread 2 and a value of 0.25 the tilt is 1 degree.
    // Without a RandomSource the shot goes straight.
    if (spread > 0.0f)
        if (auto* random = engine().find<RandomSource>()) {
            // A point in the cone: a random turn about the aim, a random tilt off it.
            const float tilt = glm::radians(spread) * std::sqrt(random->value());
            const float turn = random->range(0.0f, 2.0f * glm::pi<float>());
            dir = glm::normalize(dir + (aim.right() * std::cos(turn) + aim.up() * std::sin(turn)) * std::tan(tilt));
        }
    discharge(aim.position(), dir);
    SceneObject& m = muzzleObject();
    spawnEffect(muzzleFlash, m.position(), m.rotation());
    object().setLocalPosition(object().localPosition() - Vec3(0.0f, 0.0f, kick));
    play(fireSound);
}

void Firearm::discharge(Vec3 origin, Vec3 direction) {
    RayHit hit;
    // Climbs to the topmost parent so that hitScan skips the whole hierarchy holding the gun, not
    // just the aim object. Anything else placed under that same root cannot be hit either.
    const SceneObject* shooter = &aimObject();
    while (shooter->parent()) shooter = shooter->parent();
    if (!hitScan(PhysicsWorld::of(scene()), origin, direction, range, static_cast<unsigned>(layerMask), damage, shooter, hit))
        return;
    // The collider hit may sit on a child of the tagged object, so the tag is sought upwards.
    SceneObject* flesh = taggedUp(hit.object, fleshTag);
    const Quat facing = lookRotationOr(hit.normal, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    spawnEffect(flesh && bloodImpact ? bloodImpact : impact, hit.point, facing);
    if (WeaponSelector* s = selector(); flesh && s && s->hitMarker) s->hitMarker->showHit(*flesh);
}

void Firearm::spawnEffect(const Ref<SceneObject>& pattern, Vec3 at, Quat rotation) {
    if (pattern) scene().spawn(*pattern, at, rotation);
}

void Firearm::play(const AudioClipPtr& clip) {
    if (audio_ && clip) audio_->playOnce(clip);
}

}  // namespace zf
