#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What happened in one level of a bot's run, over every try of it.
struct LevelRecord {
    std::string scene;
    bool cleared = false;
    // Seconds played, up to the moment the level was cleared.
    double seconds = 0.0;
    int kills = 0;
    float healthLost = 0.0f;
    int deaths = 0;
    int shots = 0;
    int hits = 0;

    // Adds one try of the level.
    void add(const LevelRecord& attempt) {
        cleared = cleared || attempt.cleared;
        seconds += attempt.seconds;
        kills += attempt.kills;
        healthLost += attempt.healthLost;
        deaths += attempt.deaths;
        shots += attempt.shots;
        hits += attempt.hits;
    }
    nlohmann::json json() const {
        return {{"scene", scene}, {"cleared", cleared}, {"seconds", seconds},   {"kills", kills},
                {"health_lost", healthLost}, {"deaths", deaths}, {"shots", shots}, {"hits", hits}};
    }
};

}  // namespace app
