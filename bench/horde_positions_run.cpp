// horde_positions_run [ZOMBIES [FRAMES]]: runs the horde benchmark's level (ZOMBIES chasing the
// player, default 1000, put back on their ring every 120 frames as the benchmark does) for FRAMES
// frames (default 600) and prints, in hex floats, every zombie's position, rotation and velocity
// and the player's health. Two builds that print the same lines simulate the horde bit for bit
// alike; scripts/horde-identical compares them.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench/chasing_level.h"
#include "game/flow/game_play.h"

namespace {

constexpr int kFramesPerLap = 120;

void printVec(const char* what, zf::Vec3 v) { std::printf(" %s %a %a %a", what, v.x, v.y, v.z); }

}  // namespace

int main(int argc, char** argv) {
    const int zombies = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    if (zombies < 1 || frames < 1) {
        std::fprintf(stderr, "usage: horde_positions_run [ZOMBIES >= 1 [FRAMES >= 1]]\n");
        return 2;
    }
    try {
        bench::ChasingLevel level(zombies, true);
        zf::Engine& engine = level.runtime->engine();
        for (int frame = 1; frame <= frames; ++frame) {
            engine.frame(bench::kFrame);
            if (frame % kFramesPerLap == 0 && frame != frames) level.placeOnRing();
        }
        for (std::size_t i = 0; i < level.chasers.size(); ++i) {
            const zf::SceneObject& z = *level.chasers[i];
            std::printf("zombie %zu", i);
            printVec("at", z.position());
            const zf::Quat q = z.rotation();
            std::printf(" turn %a %a %a %a", q.w, q.x, q.y, q.z);
            if (const auto* body = z.get<zf::RigidBody>()) printVec("speed", body->velocity());
            std::printf("\n");
        }
        std::printf("player health %a chasing %d\n", game::GamePlay::playerHealth, level.activeChasers());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horde_positions_run: %s\n", e.what());
        return 2;
    }
    return 0;
}
