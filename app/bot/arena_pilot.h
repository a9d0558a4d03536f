#pragma once
#include <random>
#include <string>

#include "app/bot/bot_aim.h"
#include "app/bot/bot_hands.h"

namespace zf {
class Engine;
class Scene;
}  // namespace zf

namespace app {

// Plays the arena with its mouse and keys: turns at the nearest standing zombie, shoots it with
// the left button once it is in the sights (the head at a strong hand, the chest otherwise), and
// backs away with the keys when one comes within reach of its arms.
class ArenaPilot {
public:
    ArenaPilot(BotHands& hands, BotSkill skill, std::mt19937_64& random) : hands_(hands), skill_(skill), aim_(hands, skill, random) {}

    void play(zf::Engine& engine, zf::Scene& scene);
    const std::string& state() const { return state_; }
    const std::string& target() const { return target_; }

private:
    BotHands& hands_;
    BotSkill skill_;
    BotAim aim_;
    std::string state_ = "starting";
    std::string target_;
};

}  // namespace app
