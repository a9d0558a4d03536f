#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/builtin_sounds.h"

namespace zf::test {
namespace {

// The shared built-in sounds are made when first asked for: each must be, sample for sample, the
// sound the recipe makes eagerly, and must announce the same length before it is made.
TEST(DeferredClip, SharedBuiltinSoundsAreTheEagerOnes) {
    const std::vector<AudioClipPtr>& shared = BuiltinSounds::all();
    ASSERT_EQ(shared.size(), BuiltinSounds::names().size());
    for (const AudioClipPtr& clip : shared) {
        SCOPED_TRACE(clip->name());
        const AudioClipPtr eager = BuiltinSounds::make(clip->name());
        ASSERT_TRUE(eager);
        EXPECT_EQ(clip->length(), eager->length());
        EXPECT_EQ(clip->sampleRate(), eager->sampleRate());
        EXPECT_EQ(clip->samples(), eager->samples());
    }
}

// Threads that ask at the same time (a worker preparing, the game playing) get one making of the
// samples, and all see it complete.
TEST(DeferredClip, SamplesAreMadeOnceWhoeverAsksFirst) {
    std::atomic<int> made{0};
    const AudioClipPtr clip = AudioClip::deferred("tone", 1000, 500, [&] {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<float>(500, 0.25f);
    });
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
    std::vector<std::thread> askers;
    std::atomic<int> complete{0};
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] {
            const std::vector<float>& s = clip->samples();
            if (s.size() == 500 && s.back() == 0.25f) ++complete;
        });
    clip->prepare();
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(complete, 4);
}

// A maker that returns the wrong count cannot make the clip's length a lie.
TEST(DeferredClip, TheAnnouncedLengthHolds) {
    const AudioClipPtr shorter = AudioClip::deferred("short", 100, 50, [] { return std::vector<float>(10, 1.0f); });
    EXPECT_EQ(shorter->samples().size(), 50u);
    EXPECT_EQ(shorter->samples()[20], 0.0f) << "padded with silence";
    const AudioClipPtr longer = AudioClip::deferred("long", 100, 50, [] { return std::vector<float>(80, 1.0f); });
    EXPECT_EQ(longer->samples().size(), 50u);
    EXPECT_FLOAT_EQ(longer->length(), 0.5f);
}

}  // namespace
}  // namespace zf::test
