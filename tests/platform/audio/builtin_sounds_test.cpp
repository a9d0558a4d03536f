#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/builtin_sounds.h"

namespace zf::test {
namespace {

float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// Every name scene files use, with the range of lengths a player would find plausible.
TEST(BuiltinSounds, EveryNamedSoundIsThereAudibleAndOfAPlausibleLength) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const std::vector<Case> cases{
        {"zombie_groan1", 0.8f, 2.5f}, {"zombie_groan2", 0.8f, 2.5f}, {"zombie_groan3", 0.8f, 2.5f},
        {"zombie_attack", 0.3f, 1.2f}, {"hurt1", 0.15f, 0.7f},        {"hurt2", 0.15f, 0.7f},
        {"hurt3", 0.15f, 0.7f},        {"player_death", 1.3f, 1.7f},  {"footstep1", 0.08f, 0.4f},
        {"footstep2", 0.08f, 0.4f},    {"shot", 0.15f, 0.8f},         {"explosion", 1.0f, 3.0f},
        {"door_loop", 0.5f, 3.0f},     {"door_start", 0.2f, 1.0f},    {"door_stop", 0.2f, 1.0f},
        {"click", 0.02f, 0.15f},       {"pickup", 0.15f, 0.6f},
    };
    AudioClipLibrary lib = AudioClipLibrary::withBuiltinSounds();
    EXPECT_EQ(lib.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = lib.find(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty());
        float peak = 0.0f;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.3f) << "too quiet";
        EXPECT_LE(peak, 1.0f) << "clips";
    }
}

TEST(BuiltinSounds, TheSameRecipeGivesTheSameSamples) {
    for (const std::string& name : BuiltinSounds::names()) {
        auto a = BuiltinSounds::make(name), b = BuiltinSounds::make(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    EXPECT_FALSE(BuiltinSounds::make("no_such_sound"));
}

TEST(BuiltinSounds, TheDoorLoopKeepsItsLevelToTheEndSoItLoopsWithoutAGap) {
    auto clip = BuiltinSounds::make("door_loop");
    const auto& s = clip->samples();
    const std::size_t tenth = s.size() / 10;
    float head = rms(s, 0, tenth), tail = rms(s, s.size() - tenth, s.size());
    EXPECT_GT(head, 0.05f);
    EXPECT_NEAR(tail / head, 1.0f, 0.35f);
}

TEST(BuiltinSounds, OneShotsFadeOutInsteadOfStoppingWithAClick) {
    for (const std::string& name : BuiltinSounds::names()) {
        if (name == "door_loop") continue;
        auto clip = BuiltinSounds::make(name);
        const auto& s = clip->samples();
        EXPECT_LT(std::fabs(s.back()), 0.05f) << name;
    }
}

}  // namespace
}  // namespace zf::test
