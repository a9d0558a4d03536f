#include "app/bot/level_pilot.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/health_trigger.h"
#include "game/flow/game_play.h"
#include "game/player/camerarotate.h"
#include "game/player/molotov.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/kits/firearm.h"
#include "platform/kits/melee_weapon.h"
#include "platform/kits/rocket_launcher.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace app {
namespace {

// Where a body is shot: a zombie's chest, a crawler's back.
constexpr float kZombieChest = 1.1f;
constexpr float kCrawlerBack = 0.4f;
// How far the eyes reach, in metres.
constexpr float kSeeFar = 45.0f;
// Half the width of what the eyes take in (cos 55 degrees), and how near a zombie is felt.
constexpr float kViewCos = 0.57f;
constexpr float kFeel = 2.5f;
// How far in front of a wall a body must stand to be seen rather than be part of the wall.
constexpr float kWallMargin = 0.25f;
// Distances, in metres: where it stops closing in, where a zombie is a threat, when several
// are too many, when one is too close, when a corner of the way is reached.
constexpr float kStandOff = 11.0f;
constexpr float kThreat = 9.0f;
constexpr float kCrowd = 3.5f;
constexpr float kTooClose = 3.0f;
constexpr float kCornerReached = 0.7f;
// A walker that got less far than this in a second is stuck.
constexpr float kStuckDistance = 0.4f;

float flatDistance(zf::Vec3 a, zf::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

zf::Vec3 flat(zf::Vec3 v) {
    v.y = 0.0f;
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : zf::Vec3(0.0f);
}

bool within(const zf::SceneObject* o, const zf::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool enemyBody(const zf::SceneObject* o) {
    for (; o; o = o->parent())
        if (o->get<game::creeper>() || o->get<game::creeper1>() || o->tag() == "Enemy") return true;
    return false;
}

bool aboveGround(const LevelMap& map, zf::Vec3 p) { return p.y - map.groundAt(p) > 1.8f; }

}  // namespace

bool LevelPilot::reachable(zf::Vec3 p) const { return !aboveGround(map_, p) || map_.ladderUpTo(p); }

LevelPilot::LevelPilot(zf::Scene& scene, BotHands& hands, BotSkill skill, std::mt19937_64& random)
    : scene_(scene), hands_(hands), random_(random), aim_(hands, skill, random), map_(scene) {}

std::vector<LevelPilot::Enemy> LevelPilot::lookAround(zf::Vec3 eye) const {
    std::vector<Enemy> out;
    const auto add = [&](zf::SceneObject& o, zf::Vec3 aim, float health, bool vehicle) {
        if (o.isDestroyed() || !o.activeInScene()) return;
        Enemy e{&o, aim, health, vehicle, glm::length(aim - eye), false, false};
        // Seen when in front of the eyes and not behind a wall; one at arm's length is felt.
        const zf::Vec3 to = flat(aim - eye);
        const bool inView = glm::dot(to, flat(view_->forward())) >= kViewCos || e.distance < kFeel;
        e.open = e.distance < kSeeFar && (inView || e.distance < kThreat) && canSee(eye, e);
        e.visible = e.open && inView;
        out.push_back(e);
    };
    for (game::creeper* z : scene_.findAllComponents<game::creeper>())
        if (!z->isKilled()) add(z->object(), z->object().position() + zf::Vec3(0.0f, kZombieChest, 0.0f), z->hitpoints, false);
    for (game::creeper1* c : scene_.findAllComponents<game::creeper1>())
        if (c->hitpoints > 0.0f) add(c->object(), c->object().position() + zf::Vec3(0.0f, kCrawlerBack, 0.0f), c->hitpoints, false);
    for (zf::SceneObject* v : scene_.findAllWithTag("Enemy")) {
        zf::Vec3 lo(1e9f), hi(-1e9f);
        for (zf::Collider* c : v->getAll<zf::Collider>()) {
            zf::Vec3 a, b;
            if (c->bounds(a, b)) lo = glm::min(lo, a), hi = glm::max(hi, b);
        }
        add(*v, lo.x <= hi.x ? (lo + hi) * 0.5f : v->position(), 1.0f, true);
    }
    return out;
}

bool LevelPilot::canSee(zf::Vec3 eye, const Enemy& e) const {
    const zf::Vec3 d = e.aim - eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    // In sight when a body (this one or another in front of it) comes before any wall; one pressed
    // against the far side of a wall meets the ray where the wall does, and is hidden.
    float body = INFINITY, wall = INFINITY;
    for (const zf::RayHit& hit : zf::PhysicsWorld::of(scene_).rayCastAll(eye, d / length, length, zf::kAllLayers)) {
        if (!hit.object || within(hit.object, player_)) continue;
        if (within(hit.object, e.object) || enemyBody(hit.object)) body = std::min(body, hit.distance);
        else wall = std::min(wall, hit.distance);
    }
    return wall >= length || body < wall - kWallMargin;
}

std::optional<zf::Vec3> LevelPilot::wayTo(zf::Vec3 from, zf::Vec3 goal, double now) {
    if (flatDistance(goal, wayGoal_) > 2.0f || now - wayPlanned_ > 2.0 || wayNext_ >= way_.size()) {
        way_ = map_.grid().findPath(from, goal, map_.allDoors());
        wayNext_ = 0;
        wayGoal_ = goal;
        wayPlanned_ = now;
    }
    if (way_.empty()) return std::nullopt;
    while (wayNext_ + 1 < way_.size() && flatDistance(from, way_[wayNext_]) < kCornerReached) ++wayNext_;
    return way_[wayNext_];
}

int LevelPilot::closedDoorAhead(zf::Vec3 from) const {
    zf::Vec3 at = from;
    float left = 3.0f;
    for (std::size_t i = wayNext_; i < way_.size() && left > 0.0f; ++i) {
        const zf::Vec3 to{way_[i].x, from.y, way_[i].z};
        const float length = flatDistance(at, to);
        for (float s = 0.0f; s <= length && left > 0.0f; s += 0.25f, left -= 0.25f) {
            const zf::Vec3 p = at + (to - at) * (length > 0.0f ? s / length : 0.0f);
            const int door = map_.grid().doorAt(map_.grid().cellOf(p));
            if (door >= 0 && doorClosed(*map_.doors()[static_cast<std::size_t>(door)].door)) return door;
        }
        at = to;
    }
    return -1;
}

void LevelPilot::walk(zf::Vec3 direction, bool run) {
    const zf::Vec3 forward = flat(player_->forward());
    const zf::Vec3 right{forward.z, 0.0f, -forward.x};
    float v = glm::dot(direction, forward), h = glm::dot(direction, right);
    const float most = std::max(std::abs(v), std::abs(h));
    if (most < 1e-3f) {
        hands_.move(0.0f, 0.0f);
        hands_.hold("Fire2", false);
        wantedToMove_ = false;
        return;
    }
    hands_.move(h / most, v / most);
    hands_.hold("Fire2", run && v / most > 0.8f);
    wantedToMove_ = true;
}

zf::Vec3 LevelPilot::backOffDirection(zf::Vec3 from, const std::vector<Enemy>& close) const {
    zf::Vec3 away(0.0f);
    for (const Enemy& e : close) away += flat(from - e.object->position());
    away = flat(away);
    if (glm::length(away) < 0.5f) away = flat(-player_->forward());
    for (float turn : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 105.0f, -105.0f}) {
        const float r = glm::radians(turn);
        const zf::Vec3 d{away.x * std::cos(r) + away.z * std::sin(r), 0.0f, -away.x * std::sin(r) + away.z * std::cos(r)};
        const NavGrid& g = map_.grid();
        if (g.at(g.cellOf(from + d * 1.0f)) == NavGrid::Cell::Open && g.at(g.cellOf(from + d * 2.0f)) == NavGrid::Cell::Open)
            return d;
    }
    return away;
}

int LevelPilot::wantedWeapon(const Enemy& target, const std::vector<Enemy>& enemies, double now) const {
    const auto* selector = player_->get<zf::WeaponSelector>();
    if (!selector) return -1;
    int launcher = -1, bottle = -1, knife = -1, gun = -1, spare = -1;
    for (std::size_t i = 0; i < selector->weapons.size(); ++i) {
        const zf::SceneObject* w = selector->weapons[i].get();
        if (!w) continue;
        const int index = static_cast<int>(i);
        const int reserve = selector->reserveOf(index);
        if (const auto* r = w->get<zf::RocketLauncher>()) {
            if (r->loaded + reserve > 0) launcher = index;
        } else if (const auto* m = w->get<game::molotov>()) {
            if (m->ammo + m->currentammo > 0) bottle = index;
        } else if (const auto* f = w->get<zf::Firearm>()) {
            // A gun never drawn has its starting reserve still to give.
            const bool drawn = selector->reserve.size() > i && (reserve > 0 || f->loaded < f->clipSize);
            const int rounds = f->loaded + (drawn ? reserve : f->startReserve);
            if (rounds <= 0) continue;
            if (f->automatic && gun < 0) gun = index;
            else if (spare < 0) spare = index;
        } else if (w->get<zf::MeleeWeapon>()) {
            knife = index;
        }
    }
    if (target.vehicle && launcher >= 0) return launcher;
    if (bottle >= 0 && !target.vehicle && now - lastMolotov_ > 6.0 && target.distance > 6.0f && target.distance < 20.0f) {
        int group = 0;
        for (const Enemy& e : enemies)
            if (!e.vehicle && glm::length(e.object->position() - target.object->position()) < 5.0f) ++group;
        if (group >= 3) return bottle;
    }
    if (gun >= 0) return gun;
    if (spare >= 0) return spare;
    return knife;
}

void LevelPilot::play(zf::Engine& engine) {
    auto* pc = scene_.findComponent<game::playercontroller>();
    if (!pc || !pc->recoilCamera) {
        state_ = "waiting";
        return;
    }
    player_ = &pc->object();
    view_ = pc->recoilCamera.get();
    const double now = engine.clock().levelTime();
    dt_ = engine.clock().frameTime() > 0.0f ? engine.clock().frameTime() : dt_;
    const auto* turn = player_->get<game::playerrotate>();
    const auto* tilt = view_->get<game::camerarotate>();
    aim_.setGains(turn ? turn->normalSens * turn->smooth * turn->speed * dt_ : 0.0f,
                  tilt ? tilt->normalSens * tilt->smooth * tilt->speed * dt_ : 0.0f);
    if (game::GamePlay::playerHealth <= 0.0f || game::GamePlay::isPause) {
        hands_.rest();
        state_ = game::GamePlay::playerHealth <= 0.0f ? "dead" : "paused";
        return;
    }

    auto* selector = player_->get<zf::WeaponSelector>();
    const zf::Vec3 eye = view_->position();
    const zf::Vec3 feet = player_->position();
    std::vector<Enemy> enemies = lookAround(eye);

    // Hits: an enemy lost health in a frame in which a round left the gun.
    const int shots = selector ? selector->shots : 0;
    bool struck = false;
    for (const Enemy& e : enemies)
        for (const auto& [o, health] : healthSeen_)
            if (o == e.object && e.health < health) struck = true;
    if (shots > shotsSeen_ && struck) ++hits_;
    shotsSeen_ = shots;
    healthSeen_.clear();
    for (const Enemy& e : enemies) healthSeen_.emplace_back(e.object, e.health);

    // The target: the nearest it can see, else the nearest it knows of on the ground.
    const Enemy* target = nullptr;
    for (const Enemy& e : enemies)
        if (e.visible && (!target || e.distance < target->distance)) target = &e;
    if (!target)
        for (const Enemy& e : enemies)
            if ((reachable(e.object->position()) || e.vehicle) && (!target || e.distance < target->distance)) target = &e;

    std::vector<Enemy> close;
    bool threatened = false;
    for (const Enemy& e : enemies) {
        if (e.vehicle) continue;
        const float d = flatDistance(e.object->position(), feet);
        // Only what nothing stands between: a zombie behind a wall cannot reach.
        if (!e.open) continue;
        if (d < kCrowd) close.push_back(e);
        if (d < kThreat) threatened = true;
    }

    // Seeing: a new target is acted on a reaction time later, at where it was then.
    aim_.see(target ? target->object : nullptr, target ? target->aim : zf::Vec3(0.0f), now, dt_);

    // Weapons: the one for the target; reload when empty, or when low and nothing is near.
    const zf::SceneObject* inHand = selector ? selector->current() : nullptr;
    auto* gun = inHand ? inHand->get<zf::Firearm>() : nullptr;
    auto* bottle = inHand ? inHand->get<game::molotov>() : nullptr;
    auto* blade = inHand ? inHand->get<zf::MeleeWeapon>() : nullptr;
    if (selector && target && now - lastSwitch_ > 0.8) {
        const int want = wantedWeapon(*target, enemies, now);
        if (want >= 0 && want != selector->currentWeapon && want < 9) {
            hands_.press(std::to_string(want + 1));
            lastSwitch_ = now;
        }
    }
    if (gun && !gun->isReloading() && selector) {
        const int reserve = selector->reserveOf(selector->currentWeapon);
        if (reserve > 0 && (gun->loaded == 0 || (gun->loaded < gun->clipSize / 3 && !threatened))) hands_.press("Reload");
    }

    // Where to go: after pickups when low and nothing threatens, else at the target.
    std::optional<zf::Vec3> goal;
    zf::SceneObject* pickup = nullptr;
    // A vehicle is shot from the ground, wherever it stands or flies.
    bool goalOnGround = false;
    state_ = "hunting";
    targetName_ = target ? target->object->name() : "";
    const float health = game::GamePlay::playerHealth;
    // Low on ammunition: the automatic gun is spent and a lesser weapon is in hand.
    const bool lowAmmo = (gun && !gun->automatic && !inHand->get<zf::RocketLauncher>()) || blade || !inHand;
    if (!threatened && (health < 45.0f || lowAmmo)) {
        float best = 1e9f;
        const auto consider = [&](zf::SceneObject& o, const char* why) {
            if (o.isDestroyed() || !o.activeInScene() || !reachable(o.position())) return;
            if (std::find(taken_.begin(), taken_.end(), &o) != taken_.end()) return;
            const float d = flatDistance(o.position(), feet);
            if (d < best) best = d, goal = o.position(), state_ = why, targetName_ = o.name(), pickup = &o;
        };
        if (health < 45.0f)
            for (game::HealthTrigger* h : scene_.findAllComponents<game::HealthTrigger>())
                if (h->isLive()) consider(h->object(), "fetching health");
        if (lowAmmo)
            for (zf::AmmoPickup* a : scene_.findAllComponents<zf::AmmoPickup>())
                if (a->isLive()) consider(a->object(), "fetching ammunition");
        // Walked over: it is taken (it lingers a moment before it goes).
        if (pickup && best < 0.8f) taken_.push_back(pickup);
    }

    const bool engaged = target && target->visible && aim_.ready(now);
    if (!goal && target) {
        const float reach = blade ? 1.4f : (target->vehicle ? 40.0f : kStandOff);
        if (!engaged || flatDistance(target->object->position(), feet) > reach) goal = target->object->position();
        goalOnGround = target->vehicle;
        state_ = engaged ? "fighting" : "hunting";
    }
    if (!target && !goal) state_ = "searching";

    // Moving: back off from a crowd, stand to a door while it opens, else along the way.
    zf::Vec3 moveDir(0.0f);
    bool run = false;
    std::optional<zf::Vec3> corner;
    std::optional<zf::Vec3> lookAhead;
    const bool crowded = close.size() >= 2 || (close.size() == 1 && flatDistance(close[0].object->position(), feet) < kTooClose);
    if (crowded && !blade) {
        moveDir = backOffDirection(feet, close);
        state_ = "backing off";
    } else if (pc->climbing()) {
        // On the rungs: up, facing them.
        state_ = "climbing";
        moveDir = flat(player_->forward());
        lookAhead = eye + flat(player_->forward());
    } else if (goal && aboveGround(map_, feet)) {
        // Up on a deck: straight at it.
        moveDir = flat(*goal - feet);
    } else if (const LevelMap::Ladder* ladder = goal && !goalOnGround && aboveGround(map_, *goal) ? map_.ladderUpTo(*goal) : nullptr) {
        // Up there by a ladder: to its foot, face it, hop on.
        if (flatDistance(feet, ladder->foot) > 0.5f) {
            corner = wayTo(feet, ladder->foot, now);
            moveDir = flat((corner ? *corner : ladder->foot) - feet);
        } else {
            state_ = "climbing";
            lookAhead = eye + ladder->facing;
            if (glm::dot(flat(player_->forward()), ladder->facing) > 0.96f) {
                hands_.press("Jump");
                moveDir = ladder->facing;
            }
        }
    } else if (goal) {
        corner = wayTo(feet, *goal, now);
        // A pickup there is no way to (a hut too low to walk into) is given up.
        if (!corner && pickup) taken_.push_back(pickup);
        const int door = closedDoorAhead(feet);
        if (door >= 0 && flatDistance(feet, map_.doors()[static_cast<std::size_t>(door)].where) < 1.4f) {
            state_ = "opening a door";
            // A door hears a press only in a physics step, which not every frame has: a press
            // that went unheard is tried again after a while that varies.
            if (now >= nextAction_) {
                hands_.press("Action");
                nextAction_ = now + std::uniform_real_distribution<double>(0.6, 1.4)(random_);
            }
        } else {
            moveDir = flat((corner ? *corner : *goal) - feet);
            run = !threatened && !engaged && flatDistance(*goal, feet) > 8.0f;
        }
    }
    if (now < unstickUntil_) {
        const zf::Vec3 f = flat(player_->forward());
        moveDir = flat(zf::Vec3(f.z, 0.0f, -f.x) * unstickSide_ - f * 0.5f);
        run = false;
    }
    walk(moveDir, run);

    // Stuck: pushing for a second without getting anywhere; side-step, hop and think again.
    if (now - lastCheckTime_ >= 1.0) {
        const float moved = flatDistance(feet, lastCheck_);
        if (wantedToMove_ && moved < kStuckDistance && now >= unstickUntil_ && !pc->climbing()) {
            stuckSeconds_ += now - lastCheckTime_;
            unstickUntil_ = now + 0.7;
            unstickSide_ = std::bernoulli_distribution(0.5)(random_) ? 1.0f : -1.0f;
            hands_.press("Jump");
            wayPlanned_ = -1e9;
        }
        lastCheck_ = feet;
        lastCheckTime_ = now;
    }

    // Looking and shooting: at the target once it has been seen for a reaction time; else
    // where it walks.
    bool fire = false;
    // At a ladder's foot the eyes are on the rungs, not on a far target.
    if (engaged && !lookAhead) {
        float tolerance = std::max(1.2f, glm::degrees(std::atan2(0.35f, std::max(target->distance, 0.5f))));
        if (target->vehicle) tolerance = std::max(tolerance, 3.0f);
        const zf::Vec3 point = aim_.believed(eye, bottle ? 0.06f * target->distance : 0.0f);
        const bool onTarget = aim_.turnToward(eye, view_->forward(), point, dt_, tolerance);
        const bool inReach = blade ? target->distance < 2.0f : true;
        fire = onTarget && inReach && now - lastSwitch_ > 0.6;
    } else if (target && target->open && !target->vehicle && target->distance < kThreat + 3.0f && !lookAhead) {
        // One is near that the eyes do not see (the radar shows it, the ears hear it): turn to it.
        aim_.turnToward(eye, view_->forward(), target->aim, dt_, 5.0f);
    } else {
        const zf::Vec3 ahead = lookAhead ? *lookAhead : corner ? *corner : (goal ? *goal : eye + player_->forward());
        aim_.turnToward(eye, view_->forward(), {ahead.x, eye.y, ahead.z}, dt_, 5.0f);
    }
    if (fire && bottle) {
        hands_.press("Fire1");
        lastMolotov_ = now;
    } else if (fire && gun && !gun->automatic) {
        // One round a pull: pull at the gun's rate.
        const int every = std::max(2, static_cast<int>(std::ceil(1.0f / (std::max(gun->fireRate, 0.5f) * dt_))) + 1);
        if (triggerFrames_++ % every == 0) hands_.press("Fire1");
        hands_.hold("Fire1", false);
    } else {
        hands_.hold("Fire1", fire);
        triggerFrames_ = 0;
    }
}

}  // namespace app
