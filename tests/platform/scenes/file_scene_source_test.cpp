/*
 * Loads scenes from the fixture folder through the whole chain: build table, scene file,
 * templates, and the clips handed to the engine. The fixture registers the component classes,
 * provides the clips and attaches the source before a test asks the engine for a scene. The tests
 * then compare the engine's running scene, its last load error and the shared Probe creation count
 * before and after good and failed loads.
 */
#include "platform/scenes/file_scene_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/scenes/scene_load_error.h"
#include "tests/platform/scenes/scene_test_classes.h"

namespace zf {
namespace {

using scenetest::Health;
using scenetest::Probe;
using testing::HasSubstr;

// Built from the path the compiler was given for this source file, so the fixtures are read from
// the source tree, which must still be there when the test runs.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content";

class FileSceneSourceTest : public testing::Test {
protected:
    FileSceneSourceTest() {
        scenetest::registerSceneTestClasses(engine.registry());
        // The count is shared by the whole process, so it must start again at zero for each test.
        Probe::createdCount() = 0;
        clips.add(AudioClip::silent("shot", 0.1f));
        engine.provide(clips);
        engine.setSceneSource(&source);
    }

    AudioClipLibrary clips;
    FileSceneSource source{kContent};
    // Declared last and therefore destroyed first, while the source it points to and the clip
    // library still exist.
    Engine engine;
};

TEST_F(FileSceneSourceTest, LoadsAListedSceneWithItsTemplatesAndTheEnginesClips) {
    // The count comes from the table alone: it includes "lost", whose file does not exist, and
    // making the source still succeeded.
    EXPECT_EQ(source.sceneCount(), 4);
    EXPECT_EQ(source.indexOf("broken"), 1);
    EXPECT_FALSE(source.indexOf("arena"));

    ASSERT_TRUE(engine.loadScene(0)) << engine.lastLoadError();
    Scene* scene = engine.scene();
    EXPECT_EQ(scene->name(), "camp") << "a file without a name takes the table's";
    EXPECT_EQ(engine.sceneIndex(), 0);
    SceneObject* crate = scene->findAny("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->get<Health>()->hp, 20);
    Probe* fire = scene->findAny("Campfire")->get<Probe>();
    EXPECT_EQ(fire->sound, clips.find("shot"));
    EXPECT_EQ(fire->target.get(), crate->findChild("lid"));
}

struct FailedLoad {
    int index;
    // A substring of the error. Index 2 appears twice in the cases to check both halves of one
    // message: the table entry at fault and the reason its file failed.
    std::string error;
};

TEST_F(FileSceneSourceTest, AFailedLoadKeepsTheRunningSceneAndNamesTheProblem) {
    ASSERT_TRUE(engine.loadScene(0)) << engine.lastLoadError();
    Scene* running = engine.scene();
    SceneObject* fire = running->findAny("Campfire");
    // Taken after the good load, so any creation hook run by a failing load would raise the count
    // above it.
    const int hooksBefore = Probe::createdCount();

    const std::vector<FailedLoad> cases = {
        {1, "broken.json: /objects/1/components/0/fields/cuont: no field \"cuont\" on Probe"},
        {2, "build.json: /scenes/2/file: scene \"lost\" names \"lost.json\", which cannot be loaded: "},
        {2, "lost.json: cannot open (no such file)"},
        {3, "renamed.json: /name: the build table names this scene \"renamed\", not \"other\""},
        {9, "build.json: /scenes: no scene at build index 9 (the table lists 4)"},
        {-1, "no scene at build index -1"},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_FALSE(engine.loadScene(c.index));
        EXPECT_THAT(engine.lastLoadError(), HasSubstr(c.error));
        EXPECT_EQ(engine.scene(), running);
        // The same object pointer shows that the old scene was kept, not torn down and built
        // again.
        EXPECT_EQ(running->findAny("Campfire"), fire);
        EXPECT_TRUE(fire->get<Probe>()->isLive());
        EXPECT_EQ(Probe::createdCount(), hooksBefore) << "nothing of the broken scene may have run";
    }
    engine.requestLoad(1);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scene(), running) << "a requested load that fails keeps the scene too";
    EXPECT_TRUE(engine.loadScene(0));
    // A successful load clears the message left by the failures before it.
    EXPECT_TRUE(engine.lastLoadError().empty());
}

TEST(FileSceneSource, ABrokenBuildTableIsReportedWhenTheSourceIsMade) {
    try {
        FileSceneSource source(kContent / "scenes");  // no scenes/build.json below it
        FAIL() << "made a source without a table";
    } catch (const SceneLoadError& e) {
        EXPECT_EQ(e.file(), "build.json");
        EXPECT_THAT(e.problem(), HasSubstr("cannot open"));
    }
}

}  // namespace
}  // namespace zf
