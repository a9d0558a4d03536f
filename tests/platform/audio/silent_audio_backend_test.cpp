/*
 * Checks that the silent backend records a bounded number of recent starts while its counts by
 * clip name cover all of them, and that clear() resets both.
 */
#include "platform/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"

namespace zf {
namespace {

TEST(SilentAudioBackendTest, KeepsTheRecentStartsAndCountsThemAll) {
    // A headless hour plays tens of thousands of sounds: the record must not grow with them.
    SilentAudioBackend backend;
    AudioVoice groan;
    groan.clip = AudioClip::silent("groan", 1.0f);
    AudioVoice shot;
    shot.clip = AudioClip::silent("shot", 0.2f);
    const int starts = static_cast<int>(SilentAudioBackend::kRecorded) + 1000;
    // Start i is stamped i * 0.5, so a time identifies its start. With 1000 more starts than fit,
    // numbers 0 to 999 drop out and the front is number 1000.
    for (int i = 0; i < starts; ++i) backend.start(i % 2 == 0 ? groan : shot, i * 0.5);
    EXPECT_EQ(backend.played().size(), SilentAudioBackend::kRecorded);
    EXPECT_EQ(backend.played().back().time, (starts - 1) * 0.5) << "the newest is kept";
    EXPECT_EQ(backend.played().front().time, 1000 * 0.5) << "the oldest go first";
    EXPECT_EQ(backend.count("groan") + backend.count("shot"), starts) << "counts cover every start";
    // Groans take the even numbers, so exactly half holds as long as kRecorded is even.
    EXPECT_EQ(backend.count("groan"), starts / 2);
    backend.clear();
    EXPECT_TRUE(backend.played().empty());
    EXPECT_EQ(backend.count("groan"), 0);
}

}  // namespace
}  // namespace zf
