#pragma once
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace zf::test {

// An engine with one scene built in code, stepped by hand at a chosen frame time.
class TestWorld {
public:
    explicit TestWorld(EngineSettings settings = {});
    ~TestWorld();

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scene(); }
    SceneObject& object(std::string name, SceneObject* parent = nullptr) {
        return scene().createObject(std::move(name), parent);
    }

    // Runs `frames` frames of `seconds` each.
    void step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Runs frames of `frameTime` until `seconds` of game time have passed.
    void run(double seconds, float frameTime = 1.0f / 60.0f);

private:
    Engine engine_;
};

}  // namespace zf::test
