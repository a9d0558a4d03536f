#pragma once
#include <deque>
#include <optional>
#include <random>

#include "app/bot/bot_hands.h"
#include "app/bot/bot_skill.h"

namespace zf {
class SceneObject;
}

namespace app {

// The bot's eyes and look thumb: it acts on where a target was a reaction time ago, believes it
// a little off (an error that drifts and is drawn afresh from the seeded random source), and
// turns the view toward it through the look axes no faster than its turn rate allows.
class BotAim {
public:
    BotAim(BotHands& hands, BotSkill skill, std::mt19937_64& random) : hands_(hands), skill_(skill), random_(random) {}

    // How many degrees of yaw and of pitch one unit of "Mouse X" / "Mouse Y" turns this frame.
    void setGains(float yaw, float pitch) { yawGain_ = yaw, pitchGain_ = pitch; }
    // What it sees this frame: its target (null for none) and the point it would shoot at.
    void see(const zf::SceneObject* target, zf::Vec3 point, double now, float dt);
    // Whether the target has been seen for a reaction time, so it is acted on.
    bool ready(double now) const { return target_ && now >= acquiredAt_ && !seen_.empty(); }
    // Where it believes the target is (seen a reaction time ago, off by the error), seen from `eye`.
    zf::Vec3 believed(zf::Vec3 eye, float lift = 0.0f) const;
    // Turns the view (whose forward axis is `forward`) toward `point`; true when it points there
    // within `tolerance` degrees.
    bool turnToward(zf::Vec3 eye, zf::Vec3 forward, zf::Vec3 point, float dt, float tolerance);

private:
    void drawError();

    BotHands& hands_;
    BotSkill skill_;
    std::mt19937_64& random_;
    float yawGain_ = 0.0f;
    float pitchGain_ = 0.0f;
    const zf::SceneObject* target_ = nullptr;
    std::deque<std::pair<double, zf::Vec3>> seen_;
    double acquiredAt_ = 0.0;
    zf::Vec2 offset_{0.0f};
    zf::Vec2 offsetGoal_{0.0f};
    double nextDraw_ = 0.0;
};

}  // namespace app
