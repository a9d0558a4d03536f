/*
 * Measures the generated sounds themselves, sample by sample, without playing them. One test holds
 * the whole library against a table of lengths and loudness, and the others check that making a
 * sound twice gives equal samples, that loops hold their level and that one-shots end near
 * silence. Levels are compared by RMS, with the loudest short window standing for the whole sound,
 * so a long tail does not make a sharp sound count as quiet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/builtin_sounds.h"

namespace zf::test {
namespace {

// RMS over the half-open range [from, to), which must not be empty or the division is 0 by 0. The
// sum is kept in double so that thousands of small squares do not lose precision.
float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// How loud a sound is to the ear: the RMS of its loudest 50 ms (the whole of a shorter one).
float loudness(const std::vector<float>& s, int rate) {
    // A twentieth of the rate is 50 ms, for instance 1102 samples at 22050. A clip shorter than
    // that gets a window of its own size, and the loop below then runs once. Windows start 8
    // samples apart to save work, which hardly moves the result.
    const std::size_t window = std::min(s.size(), static_cast<std::size_t>(rate / 20));
    float best = 0.0f;
    for (std::size_t i = 0; i + window <= s.size(); i += 8) best = std::max(best, rms(s, i, i + window));
    return best;
}

// Loudness classes: the game's events, the quiet ones (steps, clicks) and the air beneath.
constexpr float kEvent = 0.2f, kQuiet = 0.1f, kAir = 0.05f;

// Every name scene files use, with the range of lengths a player would find plausible and how
// loud it is to be beside the others.
TEST(BuiltinSounds, EveryNamedSoundIsThereOfAPlausibleLengthAndLevelWithItsKind) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
        float loudness;
    };
    const std::vector<Case> cases{
        {"zombie_groan1", 0.8f, 2.5f, kEvent},  {"zombie_groan2", 0.8f, 2.5f, kEvent}, {"zombie_groan3", 0.8f, 2.5f, kEvent},
        {"zombie_attack", 0.3f, 1.2f, kEvent},  {"hurt1", 0.15f, 0.7f, kEvent},        {"hurt2", 0.15f, 0.7f, kEvent},
        {"hurt3", 0.15f, 0.7f, kEvent},         {"player_death", 1.3f, 1.7f, kEvent},  {"footstep1", 0.08f, 0.4f, kQuiet},
        {"footstep2", 0.08f, 0.4f, kQuiet},     {"shot", 0.15f, 0.8f, kEvent},         {"explosion", 1.0f, 3.0f, kEvent},
        {"door_loop", 0.5f, 3.0f, kQuiet},      {"door_start", 0.2f, 1.0f, kEvent},    {"door_stop", 0.2f, 1.0f, kEvent},
        {"click", 0.02f, 0.15f, kQuiet},        {"pickup", 0.15f, 0.6f, kEvent},       {"pistol_shot", 0.15f, 0.6f, kEvent},
        {"rifle_shot", 0.15f, 0.8f, kEvent},    {"dry_fire", 0.03f, 0.2f, kQuiet},     {"pistol_reload", 0.4f, 1.5f, kEvent},
        {"rifle_reload", 0.4f, 1.5f, kEvent},   {"launcher_reload", 0.6f, 2.0f, kEvent},
        {"weapon_draw", 0.15f, 0.6f, kQuiet},   {"rocket_launch", 0.4f, 1.5f, kEvent}, {"rocket_flight", 0.5f, 3.0f, kAir},
        {"zombie_hurt1", 0.2f, 0.8f, kEvent},   {"zombie_hurt2", 0.2f, 0.8f, kEvent},  {"zombie_hurt3", 0.2f, 0.8f, kEvent},
        {"zombie_death", 0.8f, 2.0f, kEvent},   {"ladder_step1", 0.08f, 0.4f, kQuiet}, {"ladder_step2", 0.08f, 0.4f, kQuiet},
        {"ambience_night", 2.0f, 8.0f, kAir},   {"ambience_wind", 2.0f, 8.0f, kAir},   {"ambience_drone", 2.0f, 8.0f, kAir},
        {"ambience_rain", 2.0f, 8.0f, kAir},    {"ambience_storm", 2.0f, 8.0f, kAir},
    };
    AudioClipLibrary lib = AudioClipLibrary::withBuiltinSounds();
    // Together with the lookups below, equal sizes mean that the library holds no sound the table
    // lacks: a new built-in sound needs a row here.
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
            // Checked before the maximum is taken, because std::max(peak, NaN) returns peak and a
            // broken sample would go unnoticed.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, 0.95f + 1e-4f) << "leaves headroom";
        // As loud as its kind, unless its peak already stands at the ceiling (a sharp click).
        const float level = loudness(s, clip->sampleRate());
        // The tolerance is a ratio, so an event at 0.2 may measure from 0.176 to 0.224. A sound
        // whose peak is already at 0.95 cannot be turned up further, so for it just the upper
        // limit counts.
        if (peak < 0.95f - 1e-3f) EXPECT_NEAR(level / c.loudness, 1.0f, 0.12f) << "loudness " << level;
        else EXPECT_LE(level, c.loudness * 1.12f) << "loudness " << level;
    }
}

TEST(BuiltinSounds, TheSameRecipeGivesTheSameSamples) {
    for (const std::string& name : BuiltinSounds::names()) {
        auto a = BuiltinSounds::make(name), b = BuiltinSounds::make(name);
        ASSERT_TRUE(a && b) << name;
        // Exact equality, with no tolerance: any noise in a recipe has to come out the same on
        // each call.
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    EXPECT_FALSE(BuiltinSounds::make("no_such_sound"));
}

// The sounds that loop: the door motor, the rocket in flight and the levels' air.
const std::vector<std::string> kLoops{"door_loop",     "rocket_flight",  "ambience_night", "ambience_wind",
                                      "ambience_drone", "ambience_rain", "ambience_storm"};

TEST(BuiltinSounds, LoopsKeepTheirLevelToTheEndSoTheyLoopWithoutAGap) {
    for (const std::string& name : kLoops) {
        SCOPED_TRACE(name);
        auto clip = BuiltinSounds::make(name);
        const auto& s = clip->samples();
        const std::size_t tenth = s.size() / 10;
        float head = rms(s, 0, tenth), tail = rms(s, s.size() - tenth, s.size());
        EXPECT_GT(head, 0.02f);
        // The last tenth may differ from the first by 35 percent either way. The check on `head`
        // before it rules out a silent start, which would make this ratio meaningless.
        EXPECT_NEAR(tail / head, 1.0f, 0.35f);
    }
}

TEST(BuiltinSounds, OneShotsFadeOutInsteadOfStoppingWithAClick) {
    for (const std::string& name : BuiltinSounds::names()) {
        // Loops are left out since they hold their level up to the last sample, where this test
        // wants it to be almost zero.
        if (std::find(kLoops.begin(), kLoops.end(), name) != kLoops.end()) continue;
        auto clip = BuiltinSounds::make(name);
        const auto& s = clip->samples();
        EXPECT_LT(std::fabs(s.back()), 0.05f) << name;
    }
}

}  // namespace
}  // namespace zf::test
