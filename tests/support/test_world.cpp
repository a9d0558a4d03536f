/*
 * Advances an engine by hand, by frame count or until its clock reaches a target.
 */
#include "tests/support/test_world.h"

namespace zf::test {

TestWorld::TestWorld(EngineSettings settings) : engine_(settings) {
    engine_.setScene(std::make_unique<Scene>(engine_, "test", 0));
}

TestWorld::~TestWorld() = default;

void TestWorld::step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) engine_.frame(seconds);
}

void TestWorld::run(double seconds, float frameTime) {
    // The small slack keeps rounding in summed frame times from costing an extra frame.
    double end = engine_.clock().time() + seconds - 1e-9;
    while (engine_.clock().time() < end) engine_.frame(frameTime);
}

}  // namespace zf::test
