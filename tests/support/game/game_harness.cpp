/*
 * Builds a game runtime for one test and drives it frame by frame from the test's own calls.
 * Class-wide state is reset before the runtime is made and again after it is destroyed, so one
 * test's leftovers do not reach the next. Stepping, timed runs and taps all act on that one
 * runtime and its current scene.
 */
#include "tests/support/game/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_classes.h"
#include "platform/gui/button.h"
#include "platform/kits/touch_button.h"

namespace zf::test {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    game::resetClassWideState();
    app::RuntimeSettings settings;
    settings.contentDir = ZF_CONTENT_DIR;
    settings.seed = options.seed;
    if (options.storeOnDisk) {
        char pattern[] = "/tmp/zf-harness-XXXXXX";
        // mkdtemp writes the chosen name into its argument, hence a local array and not a string
        // literal.
        if (char* dir = mkdtemp(pattern)) tempDir_ = dir;
        settings.storeFile = std::filesystem::path(tempDir_) / "progress.db";
    }
    runtime_ = std::make_unique<app::GameRuntime>(settings);
}

GameHarness::~GameHarness() {
    // The runtime goes first, while the folder holding its store file still exists.
    runtime_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
    game::resetClassWideState();
}

// A failed ASSERT returns from this method only; the calling test carries on unless it checks for
// the failure.
void GameHarness::load(int buildIndex) {
    ASSERT_TRUE(runtime_->loadScene(buildIndex)) << engine().lastLoadError();
}

Scene& GameHarness::emptyScene(const std::string& name, int buildIndex) {
    engine().setScene(std::make_unique<Scene>(engine(), name, buildIndex));
    return scene();
}

void GameHarness::step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) engine().frame(seconds);
}

void GameHarness::run(double seconds, float frameTime) {
    // The small slack absorbs rounding: frame times that add up to just under the end would
    // otherwise cost one extra frame.
    double end = engine().clock().time() + seconds - 1e-9;
    while (engine().clock().time() < end) engine().frame(frameTime);
}

namespace {
constexpr long long kTapFinger = 7;
}

void GameHarness::tapButton(const std::string& objectName) {
    SceneObject* o = scene().findAny(objectName);
    ASSERT_NE(o, nullptr) << "no object " << objectName;
    Vec2 screen = runtime_->gui().screenSize();
    if (const TouchButton* t = o->get<TouchButton>()) {
        // A finger on an on-screen control holds its input button from the frame after it landed,
        // so that frame runs here: the caller's next step sees the button held.
        const Vec2 at{(t->rect.x + t->rect.z / 2) * screen.x, (t->rect.y + t->rect.w / 2) * screen.y};
        // A finger on the screen: the touch controls come up for it.
        input().noteDevice(InputDevice::Touch);
        input().touchMoved(kTapFinger, at);
        input().touchLifted(kTapFinger);
        step();
        return;
    }
    Button* b = o->get<Button>();
    ASSERT_NE(b, nullptr) << objectName << " is not a button";
    // The rect is in fractions of the screen: x 0.4 and width 0.2 on a screen 1000 wide press at
    // 500.
    input().pressPointer({(b->rect.x + b->rect.z / 2) * screen.x, (b->rect.y + b->rect.w / 2) * screen.y});
}

}  // namespace zf::test
