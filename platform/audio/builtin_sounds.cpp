/*
 * Synthesises the game's named sounds from a table of recipes, each a name, a length, a function
 * that layers tones and noise, and a target loudness. make and all both rely on synthesise, which
 * seeds a synth from the table index, runs the recipe and then levels the result. make does that
 * work at once for one name, while all hands out shared clips that carry a callback for it. A
 * row's place in the table is part of its sound: inserting a row reseeds those after it.
 */
#include "platform/audio/builtin_sounds.h"

#include <functional>

#include "platform/audio/sound_synth.h"

namespace zf {

namespace {

using Wave = SoundSynth::Wave;
using Tone = SoundSynth::Tone;
using Env = SoundSynth::Envelope;
using Filter = SoundSynth::Filter;

// How loud sounds are to the ear (the RMS of their loudest 50 ms), so no sound jumps out of the
// mix or hides in it: the game's events, the quieter ones (steps, clicks) and the air beneath.
constexpr float kEventLoudness = 0.2f;
constexpr float kQuietLoudness = 0.1f;
constexpr float kAirLoudness = 0.05f;
// No recipe's sample goes higher.
constexpr float kMaxPeak = 0.95f;

// seconds sizes the synth's output while build repeats its own times, so the two must be changed
// together. loudness comes last and has a default, so rows for ordinary events leave it out.
struct Recipe {
    const char* name;
    float seconds;
    std::function<void(SoundSynth&)> build;
    float loudness = kEventLoudness;
};

// A throaty moan: a gliding saw through a low filter, with a slow wobble and breath.
void groan(SoundSynth& s, float len, float fromHz, float toHz, float wobbleHz) {
    s.tone({Wave::Saw, fromHz, toHz, wobbleHz, 0.06f, 3.0f, 0.3f}, 0.0f, len, {0.18f, 0.45f}, 0.8f, {700.0f, 60.0f});
    // The second saw starts at 1.5 times the first and ends at 1.45, so the two drift in pitch
    // instead of moving as one: over 110 to 82 Hz it runs from 165 to 118.9. It starts 0.05 s late
    // and lasts 0.05 s less, so both end together; len must be more than that.
    s.tone({Wave::Saw, fromHz * 1.5f, toHz * 1.45f, wobbleHz * 1.3f, 0.05f}, 0.05f, len - 0.05f, {0.2f, 0.4f}, 0.25f,
           {1100.0f, 200.0f});
    s.noise(0.0f, len, {0.25f, 0.5f}, 0.18f, {900.0f, 250.0f}, wobbleHz, 0.5f);
    s.normalize(0.8f);
}

// A short grunt of pain.
void hurt(SoundSynth& s, float len, float fromHz, float toHz) {
    s.tone({Wave::Saw, fromHz, toHz, 7.0f, 0.04f}, 0.0f, len, {0.015f, 0.2f}, 0.8f, {1400.0f, 120.0f});
    // The breath stops at 60% of the length, 0.192 s of hurt1's 0.32, and the voice finishes
    // alone.
    s.noise(0.0f, len * 0.6f, {0.005f, 0.12f}, 0.25f, {2000.0f, 400.0f});
    s.normalize(0.8f);
}

// A sine thump falling to 60% of its pitch (90 to 54 Hz) under a scuff of noise that outlasts it,
// 0.16 s against 0.12. Both fit in the 0.18 s of the footstep rows.
void footstep(SoundSynth& s, float thumpHz, float scuffHz) {
    s.tone({Wave::Sine, thumpHz, thumpHz * 0.6f}, 0.0f, 0.12f, {0.002f, 0.1f}, 0.7f);
    s.noise(0.0f, 0.16f, {0.003f, 0.14f}, 0.5f, {scuffHz, 150.0f});
    s.normalize(0.6f);
}

// A gun's report: a crack of bright noise over a thump; `body` sets how low and long it rings.
void gunshot(SoundSynth& s, float crackHz, float thumpHz, float ring) {
    // ring has to fit in the row's seconds: 0.3 of 0.35 for the pistol, 0.45 of 0.5 for the rifle.
    s.noise(0.0f, ring, {0.0005f, ring * 0.9f}, 1.0f, {crackHz, 300.0f});
    s.noise(0.0f, 0.03f, {0.0002f, 0.025f}, 0.6f, {9000.0f, 2500.0f});
    // The thump drops to 40% of its pitch, 160 to 64 Hz for the pistol, and ends before the crack
    // does, at 0.21 s against 0.3.
    s.tone({Wave::Sine, thumpHz, thumpHz * 0.4f}, 0.0f, ring * 0.7f, {0.0005f, ring * 0.6f}, 0.9f);
}

// A small metal part snapping home.
void metalClick(SoundSynth& s, float at, float hz, float gain) {
    // gain scales both layers alike, so 0.8 gives 0.28 here and 0.48 for the noise, and the
    // balance between them holds. The click ends 0.035 s after `at`, which has to fall inside the
    // recipe.
    s.tone({Wave::Square, hz, hz * 0.8f}, at, 0.035f, {0.0005f, 0.03f}, 0.35f * gain, {7000.0f, 800.0f});
    s.noise(at, 0.03f, {0.0003f, 0.025f}, 0.6f * gain, {8000.0f, 1500.0f});
}

// A magazine or shell sliding: a short band of scraping noise.
void slide(SoundSynth& s, float at, float len, float hz, float gain) {
    // The filter band brackets hz, 4000 down to 1500 for 2500. The envelope times are shares of
    // len that add up to 0.8, so they fit a slide of any length.
    s.noise(at, len, {len * 0.3f, len * 0.5f}, gain, {hz * 1.6f, hz * 0.6f}, 35.0f, 0.4f);
}

// A zombie's pained grunt: lower and wetter than the player's.
void zombieHurt(SoundSynth& s, float len, float fromHz, float toHz) {
    // Growl and breath flutter at the same 18 Hz. Their longer envelope times scale with len, so
    // the variants of 0.4 to 0.5 s keep one shape.
    s.tone({Wave::Saw, fromHz, toHz, 11.0f, 0.07f, 18.0f, 0.4f}, 0.0f, len, {0.01f, len * 0.6f}, 0.8f, {900.0f, 60.0f});
    s.noise(0.0f, len * 0.8f, {0.01f, len * 0.5f}, 0.3f, {1400.0f, 200.0f}, 18.0f, 0.5f);
}

// A rung of a metal ladder under a boot.
void ladderStep(SoundSynth& s, float hz) {
    s.tone({Wave::Triangle, hz, hz * 0.97f}, 0.0f, 0.16f, {0.001f, 0.15f}, 0.5f);
    // This overtone is no whole multiple of hz (420 gives 1159.2), so it rings like struck metal
    // instead of melting into the note.
    s.tone({Wave::Sine, hz * 2.76f, hz * 2.7f}, 0.0f, 0.12f, {0.001f, 0.1f}, 0.25f);
    s.noise(0.0f, 0.04f, {0.001f, 0.035f}, 0.4f, {3000.0f, 300.0f});
}

// A level's air, steady from start to end so it loops without a seam: filtered noise in bands
// with a slow swell, and an optional low hum.
void ambience(SoundSynth& s, float len, float lowHz, float highHz, float swellHz, float humHz) {
    // Zero envelope times leave no fade at either end. The swell must also complete whole cycles
    // in len: over 4 s, 0.25 Hz makes one and 1 Hz makes four.
    s.noise(0.0f, len, {0.0f, 0.0f}, 0.6f, {highHz, lowHz}, swellHz, 0.3f);
    s.noise(0.0f, len, {0.0f, 0.0f}, 0.3f, {lowHz * 2.0f, 20.0f});
    // The hum closes its cycles as well: 55 Hz over 4 s is 220 of them, and its 0.25 Hz wobble is
    // one. A humHz of 0 leaves the layer out.
    if (humHz > 0.0f) s.tone({Wave::Sine, humHz, humHz, 0.25f, 0.01f}, 0.0f, len, {0.0f, 0.0f}, 0.2f);
}

// Shared by door_start and door_stop, which pass different pitches. It does not normalise, because
// each caller mixes in a motor tone and levels the whole.
void doorClunk(SoundSynth& s, float hz) {
    s.tone({Wave::Sine, hz, hz * 0.7f}, 0.0f, 0.25f, {0.002f, 0.22f}, 0.8f);
    s.noise(0.0f, 0.12f, {0.001f, 0.1f}, 0.5f, {1800.0f, 200.0f});
    s.tone({Wave::Square, hz * 3.1f, hz * 2.9f}, 0.0f, 0.08f, {0.001f, 0.07f}, 0.15f, {2500.0f});
}

// Built once, on first use, and constant from then on, so indexes and references into it hold for
// later calls.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        {"zombie_groan1", 1.4f, [](SoundSynth& s) { groan(s, 1.4f, 110.0f, 82.0f, 4.5f); }},
        {"zombie_groan2", 1.7f, [](SoundSynth& s) { groan(s, 1.7f, 95.0f, 120.0f, 3.2f); }},
        {"zombie_groan3", 1.2f, [](SoundSynth& s) { groan(s, 1.2f, 130.0f, 70.0f, 6.0f); }},
        {"zombie_attack", 0.7f,
         [](SoundSynth& s) {
             // A snarl: fast amplitude flutter over a falling growl, with a hiss on top.
             s.tone({Wave::Saw, 170.0f, 90.0f, 9.0f, 0.08f, 28.0f, 0.7f}, 0.0f, 0.7f, {0.03f, 0.3f}, 0.9f,
                    {1500.0f, 80.0f});
             // The hiss flutters at the growl's 28 Hz, so the two beat at one rate.
             s.noise(0.0f, 0.6f, {0.02f, 0.35f}, 0.35f, {3000.0f, 600.0f}, 28.0f, 0.6f);
             s.normalize(0.85f);
         }},
        {"hurt1", 0.32f, [](SoundSynth& s) { hurt(s, 0.32f, 260.0f, 170.0f); }},
        {"hurt2", 0.38f, [](SoundSynth& s) { hurt(s, 0.38f, 230.0f, 150.0f); }},
        {"hurt3", 0.45f, [](SoundSynth& s) { hurt(s, 0.45f, 300.0f, 160.0f); }},
        {"player_death", 1.5f,
         [](SoundSynth& s) {
             // A long falling cry that runs out of breath.
             s.tone({Wave::Saw, 280.0f, 85.0f, 5.0f, 0.05f}, 0.0f, 1.5f, {0.03f, 0.9f}, 0.8f, {1300.0f, 90.0f});
             // An octave above the main cry at both ends, 560 over 280 and 170 over 85 Hz, and
             // over 0.3 s sooner.
             s.tone({Wave::Triangle, 560.0f, 170.0f, 5.0f, 0.05f}, 0.0f, 1.2f, {0.03f, 0.8f}, 0.2f);
             s.noise(0.2f, 1.3f, {0.3f, 0.8f}, 0.2f, {1200.0f, 300.0f});
             s.normalize(0.85f);
         }},
        {"footstep1", 0.18f, [](SoundSynth& s) { footstep(s, 90.0f, 900.0f); }, kQuietLoudness},
        {"footstep2", 0.18f, [](SoundSynth& s) { footstep(s, 75.0f, 1200.0f); }, kQuietLoudness},
        {"shot", 0.45f,
         [](SoundSynth& s) {
             s.noise(0.0f, 0.45f, {0.001f, 0.42f}, 1.0f, {6000.0f, 200.0f});
             s.tone({Wave::Sine, 120.0f, 45.0f}, 0.0f, 0.3f, {0.001f, 0.28f}, 0.9f);
             s.normalize(0.95f);
         }},
        {"explosion", 1.9f,
         [](SoundSynth& s) {
             // The layers end in turn: the bright burst at 0.3 s, the deep tone at 1.6 and this
             // rumble at 1.9, the full length.
             s.noise(0.0f, 1.9f, {0.005f, 1.7f}, 1.0f, {900.0f, 20.0f});
             s.noise(0.0f, 0.3f, {0.001f, 0.28f}, 0.6f, {5000.0f, 500.0f});
             s.tone({Wave::Sine, 60.0f, 28.0f, 2.0f, 0.05f}, 0.0f, 1.6f, {0.005f, 1.4f}, 0.9f);
             s.normalize(0.95f);
         }},
        {"door_loop", 1.0f,
         [](SoundSynth& s) {
             // A motor hum and a grind, level from start to end so the loop has no seam.
             s.tone({Wave::Square, 60.0f, 60.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, 0.4f, {400.0f});
             // Each rate makes whole cycles in the 1 s loop: 60 and 120 for the tones, 4 and 8 for
             // the flutter. A rate such as 4.5 would end mid-cycle and be heard at the seam.
             s.tone({Wave::Saw, 120.0f, 120.0f, 0.0f, 0.0f, 4.0f, 0.4f}, 0.0f, 1.0f, {0.0f, 0.0f}, 0.2f, {900.0f});
             s.noise(0.0f, 1.0f, {0.0f, 0.0f}, 0.25f, {1500.0f, 300.0f}, 8.0f, 0.6f);
             s.normalize(0.6f);
         }, kQuietLoudness},
        {"door_start", 0.4f,
         [](SoundSynth& s) {
             doorClunk(s, 110.0f);
             // The motor winds up from 30 to 60 Hz, the pitch door_loop holds, so the loop can
             // follow on from it.
             s.tone({Wave::Square, 30.0f, 60.0f}, 0.05f, 0.35f, {0.25f, 0.02f}, 0.3f, {400.0f});
             s.normalize(0.7f);
         }},
        {"door_stop", 0.4f,
         [](SoundSynth& s) {
             // The reverse of door_start: from door_loop's 60 Hz back to 30, over in 0.15 s while
             // the clunk rings on to 0.25.
             s.tone({Wave::Square, 60.0f, 30.0f}, 0.0f, 0.15f, {0.005f, 0.1f}, 0.3f, {400.0f});
             doorClunk(s, 95.0f);
             s.normalize(0.7f);
         }},
        {"click", 0.06f,
         [](SoundSynth& s) {
             s.tone({Wave::Square, 2200.0f, 1800.0f}, 0.0f, 0.05f, {0.001f, 0.045f}, 0.6f, {6000.0f});
             s.noise(0.0f, 0.01f, {0.0005f, 0.009f}, 0.4f, {8000.0f, 1500.0f});
             s.normalize(0.6f);
         }, kQuietLoudness},
        {"pistol_shot", 0.35f, [](SoundSynth& s) { gunshot(s, 7000.0f, 160.0f, 0.3f); }},
        {"rifle_shot", 0.5f, [](SoundSynth& s) { gunshot(s, 4500.0f, 95.0f, 0.45f); }},
        {"dry_fire", 0.08f, [](SoundSynth& s) { metalClick(s, 0.0f, 3200.0f, 1.0f); }, kQuietLoudness},
        {"pistol_reload", 0.7f,
         [](SoundSynth& s) {
             // The parts follow one another with gaps: a click at 0, the slide from 0.12 to 0.32,
             // then clicks at 0.4 and 0.55, the last one over by 0.585 of the 0.7 s.
             metalClick(s, 0.0f, 1800.0f, 0.8f);
             slide(s, 0.12f, 0.2f, 2500.0f, 0.35f);
             metalClick(s, 0.4f, 2400.0f, 1.0f);
             metalClick(s, 0.55f, 2900.0f, 0.7f);
         }},
        {"rifle_reload", 1.0f,
         [](SoundSynth& s) {
             metalClick(s, 0.0f, 1500.0f, 0.9f);
             slide(s, 0.1f, 0.25f, 2000.0f, 0.35f);
             metalClick(s, 0.45f, 1900.0f, 1.0f);
             slide(s, 0.7f, 0.12f, 3000.0f, 0.3f);
             metalClick(s, 0.85f, 2600.0f, 1.0f);
         }},
        {"launcher_reload", 1.2f,
         [](SoundSynth& s) {
             slide(s, 0.0f, 0.5f, 900.0f, 0.4f);
             s.tone({Wave::Sine, 140.0f, 90.0f}, 0.6f, 0.2f, {0.002f, 0.18f}, 0.8f);
             // Lands 0.02 s into the thump, close enough for the two to be heard as one impact.
             metalClick(s, 0.62f, 1100.0f, 1.0f);
             metalClick(s, 1.0f, 1600.0f, 0.8f);
         }},
        {"weapon_draw", 0.35f,
         [](SoundSynth& s) {
             s.noise(0.0f, 0.2f, {0.08f, 0.1f}, 0.4f, {3000.0f, 600.0f});
             // Comes just after the rustle of noise has ended at 0.2.
             metalClick(s, 0.22f, 2200.0f, 0.8f);
         }, kQuietLoudness},
        {"rocket_launch", 0.9f,
         [](SoundSynth& s) {
             s.tone({Wave::Sine, 90.0f, 40.0f}, 0.0f, 0.3f, {0.001f, 0.28f}, 0.9f);
             s.noise(0.0f, 0.9f, {0.005f, 0.75f}, 1.0f, {2500.0f, 150.0f}, 0.0f, 0.0f);
             s.noise(0.0f, 0.08f, {0.0005f, 0.07f}, 0.5f, {8000.0f, 1500.0f});
         }},
        {"rocket_flight", 1.0f,
         [](SoundSynth& s) {
             // A steady roaring hiss that loops without a seam.
             s.noise(0.0f, 1.0f, {0.0f, 0.0f}, 0.7f, {3500.0f, 400.0f}, 23.0f, 0.25f);
             // This layer holds steady, while the one above swells at 23 Hz, whole cycles in the 1
             // s loop.
             s.noise(0.0f, 1.0f, {0.0f, 0.0f}, 0.4f, {300.0f, 40.0f});
         }, kAirLoudness},
        {"zombie_hurt1", 0.4f, [](SoundSynth& s) { zombieHurt(s, 0.4f, 150.0f, 90.0f); }},
        {"zombie_hurt2", 0.5f, [](SoundSynth& s) { zombieHurt(s, 0.5f, 130.0f, 70.0f); }},
        {"zombie_hurt3", 0.45f, [](SoundSynth& s) { zombieHurt(s, 0.45f, 170.0f, 100.0f); }},
        {"zombie_death", 1.3f,
         [](SoundSynth& s) {
             // A gurgling moan that sinks and breaks off into a thud.
             s.tone({Wave::Saw, 140.0f, 55.0f, 6.0f, 0.1f, 14.0f, 0.6f}, 0.0f, 1.0f, {0.02f, 0.6f}, 0.8f, {800.0f, 50.0f});
             s.noise(0.0f, 0.9f, {0.05f, 0.5f}, 0.3f, {1100.0f, 200.0f}, 14.0f, 0.7f);
             // The thud starts at 1.0, just where the moan ends, and is over at 1.25, inside the
             // row's 1.3 s.
             s.tone({Wave::Sine, 70.0f, 40.0f}, 1.0f, 0.25f, {0.002f, 0.22f}, 0.7f);
             s.noise(1.0f, 0.2f, {0.002f, 0.18f}, 0.4f, {800.0f, 60.0f});
         }},
        {"ladder_step1", 0.18f, [](SoundSynth& s) { ladderStep(s, 420.0f); }, kQuietLoudness},
        {"ladder_step2", 0.18f, [](SoundSynth& s) { ladderStep(s, 380.0f); }, kQuietLoudness},
        {"ambience_night", 4.0f, [](SoundSynth& s) { ambience(s, 4.0f, 150.0f, 900.0f, 0.25f, 0.0f); }, kAirLoudness},
        {"ambience_wind", 4.0f, [](SoundSynth& s) { ambience(s, 4.0f, 250.0f, 1800.0f, 0.5f, 0.0f); }, kAirLoudness},
        {"ambience_drone", 4.0f, [](SoundSynth& s) { ambience(s, 4.0f, 100.0f, 500.0f, 0.25f, 55.0f); }, kAirLoudness},
        {"ambience_rain", 4.0f, [](SoundSynth& s) { ambience(s, 4.0f, 1200.0f, 6000.0f, 1.0f, 0.0f); }, kAirLoudness},
        {"ambience_storm", 4.0f, [](SoundSynth& s) { ambience(s, 4.0f, 80.0f, 1400.0f, 0.5f, 40.0f); }, kAirLoudness},
        {"pickup", 0.36f,
         [](SoundSynth& s) {
             s.tone({Wave::Triangle, 660.0f, 660.0f}, 0.0f, 0.14f, {0.005f, 0.06f}, 0.6f);
             // The second note enters at 0.11, while the first still has 0.03 s to run, and ends
             // at 0.36, the full length.
             s.tone({Wave::Triangle, 990.0f, 1050.0f}, 0.11f, 0.25f, {0.005f, 0.18f}, 0.6f);
             // An octave above the second note and a quarter of its gain, adding brightness
             // without sounding as a third note.
             s.tone({Wave::Sine, 1980.0f, 2100.0f}, 0.11f, 0.2f, {0.005f, 0.15f}, 0.15f);
             s.normalize(0.7f);
         }},
    };
    return table;
}

// The synthesiser that makes recipe `index`: its seed depends only on the recipe's place, so
// every run makes the same samples.
SoundSynth synthesise(std::size_t index, int sampleRate) {
    // The index is not checked; callers take it from a loop over the table.
    const Recipe& r = recipes()[index];
    SoundSynth synth(sampleRate, r.seconds, 0x5EED0000u + static_cast<std::uint32_t>(index));
    r.build(synth);
    // Comes after build because loudness can only be judged on the finished mix. It also levels
    // the recipes that never call normalize.
    synth.levelLoudness(r.loudness, kMaxPeak);
    return synth;
}

}  // namespace

// Gives the names in table order, not sorted.
std::vector<std::string> BuiltinSounds::names() {
    std::vector<std::string> out;
    for (const Recipe& r : recipes()) out.emplace_back(r.name);
    return out;
}

// Looks for an exact match row by row and synthesises afresh on each call, so asking twice does
// the work twice. An unknown name gives null.
AudioClipPtr BuiltinSounds::make(std::string_view name, int sampleRate) {
    for (std::size_t i = 0; i < recipes().size(); ++i)
        if (name == recipes()[i].name) return synthesise(i, sampleRate).finish(recipes()[i].name);
    return nullptr;
}

const std::vector<AudioClipPtr>& BuiltinSounds::all() {
    // Filled on the first call and kept, so later callers share the same clips.
    static const std::vector<AudioClipPtr> clips = [] {
        std::vector<AudioClipPtr> out;
        for (std::size_t i = 0; i < recipes().size(); ++i) {
            const Recipe& r = recipes()[i];
            // The sample count follows from seconds alone, so it can be given without synthesising
            // anything. The callback captures i by value, since the loop variable is gone by the
            // time a later call would need it.
            out.push_back(AudioClip::deferred(r.name, kSampleRate, SoundSynth::sampleCount(kSampleRate, r.seconds),
                                              [i] { return synthesise(i, kSampleRate).samples(); }));
        }
        return out;
    }();
    return clips;
}

}  // namespace zf
