#pragma once
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/bot/bot_aim.h"
#include "app/bot/bot_hands.h"
#include "app/bot/bot_skill.h"
#include "app/bot/level_map.h"

namespace zf {
class Engine;
class Scene;
class SceneObject;
}  // namespace zf

namespace app {

// Plays one level as a person would, with the bot's hands: looks for zombies, finds its way to
// them round walls and through doors (opening them with "Action"), turns at them no faster than
// a thumb can, aims with a seeded error after a reaction delay, shoots when they are in its sights,
// reloads, takes the molotov to groups and the rocket launcher to tanks and jets, backs off when
// several reach it, and fetches health and ammunition when low.
class LevelPilot {
public:
    LevelPilot(zf::Scene& scene, BotHands& hands, BotSkill skill, std::mt19937_64& random);

    // One frame's decisions, fed to the hands for the next frame.
    void play(zf::Engine& engine);

    // What it is doing ("hunting", "fighting", "backing off", "opening a door", ...).
    const std::string& state() const { return state_; }
    // The name of what it is after, or empty.
    const std::string& target() const { return targetName_; }
    // Seconds it spent pushing without getting anywhere.
    double stuckSeconds() const { return stuckSeconds_; }
    // Frames in which a shot of its struck an enemy.
    int hits() const { return hits_; }

private:
    struct Enemy {
        zf::SceneObject* object = nullptr;
        zf::Vec3 aim{0.0f};  // the point it shoots at
        float health = 0.0f;
        bool vehicle = false;
        float distance = 0.0f;
        bool visible = false;
        // No wall between it and the eyes (seen or not).
        bool open = false;
    };

    std::vector<Enemy> lookAround(zf::Vec3 eye) const;
    bool canSee(zf::Vec3 eye, const Enemy& e) const;
    // On the ground, or up where a ladder leads.
    bool reachable(zf::Vec3 p) const;
    // The way to `goal` (replanned when the goal moved or the way is old); the next corner.
    std::optional<zf::Vec3> wayTo(zf::Vec3 from, zf::Vec3 goal, double now);
    // The closed door on the way just ahead, or -1.
    int closedDoorAhead(zf::Vec3 from) const;
    void walk(zf::Vec3 worldDirection, bool run);
    zf::Vec3 backOffDirection(zf::Vec3 from, const std::vector<Enemy>& close) const;
    int wantedWeapon(const Enemy& target, const std::vector<Enemy>& enemies, double now) const;

    zf::Scene& scene_;
    BotHands& hands_;
    std::mt19937_64& random_;
    BotAim aim_;
    LevelMap map_;

    // The view and body as the hands move them.
    zf::SceneObject* player_ = nullptr;
    zf::SceneObject* view_ = nullptr;
    float dt_ = 1.0f / 60.0f;

    std::vector<zf::Vec3> way_;
    std::size_t wayNext_ = 0;
    zf::Vec3 wayGoal_{1e9f};
    double wayPlanned_ = -1e9;

    // Progress: where it was a moment ago, to tell when it is stuck.
    zf::Vec3 lastCheck_{0.0f};
    double lastCheckTime_ = 0.0;
    bool wantedToMove_ = false;
    double stuckSeconds_ = 0.0;
    double unstickUntil_ = -1.0;
    float unstickSide_ = 1.0f;

    double nextAction_ = 0.0;
    double lastSwitch_ = -1e9;
    double lastMolotov_ = -1e9;
    int triggerFrames_ = 0;
    std::vector<std::pair<zf::SceneObject*, float>> healthSeen_;
    // Pickups it has walked over (they linger a moment after they are taken) or found no way to.
    std::vector<zf::SceneObject*> taken_;
    int shotsSeen_ = 0;
    int hits_ = 0;
    std::string state_ = "starting";
    std::string targetName_;
};

}  // namespace app
