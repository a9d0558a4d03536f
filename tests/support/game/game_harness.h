#pragma once
#include <memory>
#include <string>

#include "app/game_runtime.h"
#include "platform/audio/silent_audio_backend.h"
#include "tests/support/log_capture.h"

namespace zf::test {

// The whole game for a test: every service, the real content folder, an in-memory store (or a
// store file in a temporary folder), silent audio, and class-wide state reset on both ends.
class GameHarness {
public:
    struct Options {
        bool storeOnDisk = false;
        unsigned long long seed = 1;
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    app::GameRuntime& runtime() { return *runtime_; }
    Engine& engine() { return runtime_->engine(); }
    Scene& scene() { return *engine().scene(); }
    PreferencesStore& prefs() { return runtime_->prefs(); }
    Input& input() { return runtime_->input(); }
    SilentAudioBackend& sounds() { return *runtime_->silentAudio(); }
    LogCapture& logs() { return logs_; }

    // Loads a scene of the real content now; fails the test when it cannot.
    void load(int buildIndex);
    // An empty scene made in code, current at once.
    Scene& emptyScene(const std::string& name = "test", int buildIndex = 2);

    void step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Frames of `frameTime` until `seconds` of game time have passed.
    void run(double seconds, float frameTime = 1.0f / 60.0f);
    // Runs frames until `done` holds or `limit` seconds have passed; true when it held.
    template <class Done>
    bool runUntil(Done&& done, double limit, float frameTime = 1.0f / 60.0f) {
        double end = engine().clock().time() + limit;
        while (engine().clock().time() < end) {
            if (done()) return true;
            step(1, frameTime);
        }
        return done();
    }
    // A screen tap at the centre of an object's button: a GUI button, or an on-screen control
    // (whose input button it holds for the next frame; one frame runs inside).
    void tapButton(const std::string& objectName);

private:
    LogCapture logs_;
    std::string tempDir_;
    std::unique_ptr<app::GameRuntime> runtime_;
};

}  // namespace zf::test
