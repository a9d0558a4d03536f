/*
 * Checks that clip sets and state machines are read correctly from JSON, and that keyframes are
 * sampled linearly. loadText takes one text and throws AnimationFileError on a fault, while
 * loadFolder carries on past a broken file and hands back the messages. Each test fills its own
 * AnimationLibrary and looks the results up by name. Two of the tests read the project's real
 * animation files, and the others use small texts written in place.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_file_error.h"
#include "platform/anim/animation_library.h"
#include "platform/anim/state_hash.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <fstream>

namespace zf::test {
namespace {

// The real animation folder. An edit to its files can fail the first two tests with no change to
// the code.
const std::string kAnims = std::string(ZF_CONTENT_DIR) + "/anims";

TEST(AnimationLibrary, TheGamesClipSetsLoadWithTheirPartsAndStateMachine) {
    AnimationLibrary library;
    // loadFolder returns the errors it met, so an empty list means that no file was refused. The
    // test stops here otherwise, because the lookups below would fail for a less obvious reason.
    ASSERT_TRUE(library.loadFolder(kAnims).empty());

    const ClipSet* zombie = library.findClipSet("zombie");
    ASSERT_TRUE(zombie);
    for (const char* name : {"walk", "run", "idle", "attack", "hit1", "death"}) {
        SCOPED_TRACE(name);
        // Clips are found by name, so their order in the set does not matter.
        auto it = std::find_if(zombie->begin(), zombie->end(), [&](const auto& c) { return c->name == name; });
        ASSERT_NE(it, zombie->end());
        std::vector<std::string> parts;
        for (const PartTrack& t : (*it)->tracks) {
            parts.push_back(t.part);
            // Rotation keys are required on each part; a track without offset keys is accepted.
            EXPECT_FALSE(t.rotation.empty()) << t.part;
        }
        // Sorting makes the order of the tracks irrelevant. The comparison of whole lists then
        // catches a missing part, an extra one and one that is listed twice.
        std::sort(parts.begin(), parts.end());
        EXPECT_EQ(parts, (std::vector<std::string>{"armL", "armR", "body", "head", "legL", "legR"}));
    }
    EXPECT_TRUE(library.findClipSet("player"));
    auto machine = library.findStateMachine("zombie");
    ASSERT_TRUE(machine);
    // The layer's name matters beyond display: state hashes are made from paths such as "Base
    // Layer.Idle", so renaming the layer would change them.
    EXPECT_EQ(machine->layers.at(0).name, "Base Layer");
}

TEST(AnimationLibrary, LoopingClipsEndWhereTheyBeganSoTheyLoopWithoutAJump) {
    AnimationLibrary library;
    ASSERT_TRUE(library.loadFolder(kAnims).empty());
    for (const char* set : {"zombie", "player"})
        for (const auto& clip : *library.findClipSet(set)) {
            // Clips that play once or hold their last pose may end anywhere, so they are not
            // compared.
            if (clip->wrapMode != WrapMode::Loop) continue;
            for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
                // The first and last poses are compared as plain numbers. A part that turns from 0
                // to 360 degrees looks seamless but would fail here, so a looping clip has to come
                // back to the same angles.
                PartPose a = clip->sample(i, 0.0f), b = clip->sample(i, clip->length);
                EXPECT_NEAR(glm::length(a.rotation - b.rotation), 0.0f, 1e-3) << clip->name << " " << clip->tracks[i].part;
                EXPECT_NEAR(glm::length(a.offset - b.offset), 0.0f, 1e-4) << clip->name << " " << clip->tracks[i].part;
            }
        }
}

TEST(AnimationLibrary, BrokenFilesNameTheFileThePathAndTheProblem) {
    struct Case {
        std::string name;
        std::string text;
        // A piece of the message: the path to the fault, with array positions counted from 0, and
        // then the problem. In "/clips/0/parts/arm/offset/1/0" the last two numbers mean the
        // second keyframe and its time.
        std::string want;
    };
    // The start of a clip that is valid so far, with a length of 1. Each case that uses it adds
    // the faulty key and closes the brackets itself.
    const std::string clipHead = R"({"clips": [{"name": "a", "length": 1, )";
    // Some cases lean on defaults. "state to nowhere" names neither its machine nor its layer, so
    // 'broken' comes from the file name and 'Base Layer' is the name given to an unnamed layer.
    // "key past the end" puts a key at 2 in a clip of length 1. The unfinished text in "not JSON"
    // has 11 characters, so the error is reported at column 12.
    const std::vector<Case> cases{
        {"not JSON", "{\"clips\": [", "at line 1, column 12: JSON syntax error"},
        {"a number past a double", clipHead + R"("speed": 1e999}]})", "at /clips/0/speed: the number 1e999 is past the range of a double"},
        {"a repeated key", R"({"clips": [], "clips": []})", "at /clips: duplicate key"},
        {"unknown top key", R"({"clip": []})", "at /: unknown key \"clip\""},
        {"length missing", R"({"clips": [{"name": "a"}]})", "at /clips/0: missing \"length\""},
        {"negative length", R"({"clips": [{"name": "a", "length": -1}]})", "at /clips/0/length: length must be above 0"},
        {"bad wrap", clipHead + R"("wrap": "pingpong"}]})", "at /clips/0/wrap: expected \"once\", \"loop\" or \"clamp\""},
        {"short keyframe", clipHead + R"("parts": {"arm": {"rotation": [[0, 1, 2]]}}}]})",
         "at /clips/0/parts/arm/rotation/0: expected a keyframe [time, x, y, z]"},
        {"keys out of order", clipHead + R"("parts": {"arm": {"offset": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}}]})",
         "at /clips/0/parts/arm/offset/1/0: keyframe times must rise"},
        {"key past the end", clipHead + R"("parts": {"arm": {"rotation": [[2, 0, 0, 0]]}}}]})",
         "at /clips/0/parts/arm/rotation/0/0: keyframe time"},
        {"text for a number", clipHead + R"("speed": "fast"}]})", "at /clips/0/speed: expected a number, found string"},
        {"two clips of one name", R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
         "at /clips/1/name: a second clip named \"a\""},
        {"state to nowhere",
         R"({"stateMachine": {"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]}})",
         "at /stateMachine: state machine 'broken', layer 'Base Layer', transition from 'A' to 'B': no such state"},
        {"bad condition mode",
         R"({"stateMachine": {"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "x", "mode": "Equals"}]}]}]}]}})",
         "at /stateMachine/layers/0/states/0/transitions/0/when/0/mode: expected Greater, Less, If or IfNot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationLibrary library;
        // This good set is stored as "broken", the same name the faulty text would take from its
        // file name. If loading stored anything before it had checked everything, the faulty text
        // would replace this clip.
        library.loadText(R"({"clipSet": "broken", "clips": [{"name": "keep", "length": 1}]})", "first.json");
        try {
            library.loadText(c.text, "anims/broken.json");
            ADD_FAILURE() << "accepted";
        } catch (const AnimationFileError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("anims/broken.json: ", 0), 0u) << msg;
            // The path and problem are searched for anywhere in the message, since the line above
            // has already fixed how it starts.
            EXPECT_NE(msg.find(c.want), std::string::npos) << msg;
        }
        // What was stored under the same name is still there.
        ASSERT_TRUE(library.findClipSet("broken"));
        EXPECT_EQ(library.findClipSet("broken")->at(0)->name, "keep");
    }
}

TEST(AnimationLibrary, AFolderSkipsBrokenFilesWithOneErrorEach) {
    TempDir dir;
    std::ofstream(dir / "good.json") << R"({"clips": [{"name": "wave", "length": 0.5, "wrap": "loop"}]})";
    std::ofstream(dir / "bad.json") << R"({"clips": 3})";
    // The capture has to exist before the folder is loaded, or the logged error would be missed.
    LogCapture log;
    AnimationLibrary library;
    auto errors = library.loadFolder(dir.path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json: at /clips: expected an array"), std::string::npos) << errors[0];
    // The same texts are both logged and returned, so a caller that also logs the returned list
    // would report each fault twice.
    EXPECT_EQ(log.errors(), errors);
    ASSERT_TRUE(library.findClipSet("good"));  // named after the file
    EXPECT_EQ(library.findClipSet("good")->at(0)->wrapMode, WrapMode::Loop);
    EXPECT_FALSE(library.findClipSet("bad"));
}

TEST(AnimationClipSampling, KeyframesInterpolateLinearlyAndHoldAtTheEnds) {
    // The first key is at 0.2, not 0, so that time 0 falls before the keys and 5.0 after them;
    // both must hold the nearest key.
    const std::vector<Keyframe> keys{{0.2f, Vec3(0, 0, 0)}, {0.6f, Vec3(40, -4, 8)}, {1.0f, Vec3(0, 0, 0)}};
    // Time 0.4 is halfway from 0.2 to 0.6, which gives half of (40, -4, 8). Time 0.9 is three
    // quarters of the way from 0.6 to 1.0, which leaves a quarter: (10, -1, 2).
    const std::vector<std::pair<float, Vec3>> cases{
        {0.0f, Vec3(0, 0, 0)},  {0.4f, Vec3(20, -2, 4)}, {0.6f, Vec3(40, -4, 8)},
        {0.9f, Vec3(10, -1, 2)}, {5.0f, Vec3(0, 0, 0)},
    };
    for (auto [t, want] : cases) EXPECT_NEAR(glm::length(sampleKeys(keys, t) - want), 0.0f, 1e-4) << t;
    // A track may have no keys of one kind, and then it contributes zero, which is no rotation or
    // no offset.
    EXPECT_EQ(sampleKeys({}, 0.5f), Vec3(0.0f));
}

}  // namespace
}  // namespace zf::test
