#pragma once
#include <algorithm>

namespace app {

// How well the bot plays, from a weak player (0) to a strong one (1): how long it takes to react
// to what it sees, how far its aim strays, and how fast its thumb can turn the view.
struct BotSkill {
    float level = 0.5f;
    // Seconds from seeing a thing to acting on it.
    float reaction = 0.35f;
    // Spread of where it believes a target is, in degrees.
    float aimError = 2.5f;
    // The fastest it turns the view, degrees per second.
    float turnRate = 280.0f;

    static BotSkill at(float level) {
        const float s = std::clamp(level, 0.0f, 1.0f);
        return {s, 0.55f - 0.4f * s, 5.0f - 4.3f * s, 150.0f + 270.0f * s};
    }
};

}  // namespace app
