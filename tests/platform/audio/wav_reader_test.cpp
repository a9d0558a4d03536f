/*
 * Checks reading WAV data and loading folders of it into a clip library, with files built in
 * memory or in a temporary folder. A round trip through the writer covers the plain case, and a
 * stereo file put together by hand covers chunk skipping and mixing. For errors, a table spoils a
 * fresh copy of one good mono file in different ways and looks for a telling part of each message.
 * The library tests then show that a bad file or folder is reported without losing the clips that
 * are fine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/wav_error.h"
#include "platform/audio/wav_reader.h"
#include "platform/audio/wav_writer.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace zf::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes in place, lowest byte first as WAV requires: 199 becomes C7 00 00 00. The buffer must
// already reach at + 4, since nothing here grows it.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A canonical 44-byte-header mono file of `frames` samples ramping up from 0.
Bytes monoFile(int frames = 100, int rate = 8000) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    // Dividing by the frame count keeps the ramp below 1: with 100 frames the last sample is 0.99.
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return WavWriter::toBytes(AudioClip("ramp", rate, s));
}

// Offsets in monoFile(): fmt body starts at 20, data size at 40, samples at 44.
constexpr std::size_t kFormatTag = 20, kChannels = 22, kBlockAlign = 32, kBits = 34, kDataSize = 40;

void writeBytes(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(WavReader, ReadsWhatTheWriterWrote) {
    AudioClip original("tone", 11025, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f});
    auto clip = WavReader::readBytes(WavWriter::toBytes(original), "tone", "mem");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->sampleRate(), 11025);
    ASSERT_EQ(clip->samples().size(), original.samples().size());
    // A 16-bit sample moves in steps of about 1/32768, so the tolerance is two steps. An exact
    // match cannot be expected, as 16 bits have no code for +1.0 at that scale.
    for (std::size_t i = 0; i < original.samples().size(); ++i)
        EXPECT_NEAR(clip->samples()[i], original.samples()[i], 1.0 / 16384) << "sample " << i;
    EXPECT_NEAR(clip->length(), 6.0 / 11025, 1e-7);
}

TEST(WavReader, MixesStereoDownAndSkipsOtherChunks) {
    // RIFF, an odd-sized LIST chunk (padded), fmt (stereo), data with two frames.
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // The size says 3, but the chunk takes 4 bytes because chunks are padded to an even length. A
    // reader that moved on by only 3 would be one byte off and miss the fmt chunk.
    Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    b.insert(b.end(), list.begin(), list.end());
    // 8 bytes of chunk header and 16 of body, so a field's offset here is 8 more than its offset
    // in the body.
    Bytes fmt(24, 0);
    std::memcpy(fmt.data(), "fmt ", 4);
    put32(fmt, 4, 16);
    put16(fmt, 8, 1);
    put16(fmt, 10, 2);
    put32(fmt, 12, 22050);
    put32(fmt, 16, 22050 * 4);
    // Two channels of 2 bytes make a 4-byte frame, the same factor 4 as in the byte rate above.
    put16(fmt, 20, 4);
    put16(fmt, 22, 16);
    b.insert(b.end(), fmt.begin(), fmt.end());
    Bytes data(8 + 8, 0);
    std::memcpy(data.data(), "data", 4);
    put32(data, 4, 8);
    put16(data, 8, 16384);                                // L +0.5
    put16(data, 10, 0);                                   // R 0
    put16(data, 12, static_cast<std::uint16_t>(-32768));  // L -1
    put16(data, 14, static_cast<std::uint16_t>(-32768));  // R -1
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size counts everything after its own first 8 bytes, so it can be filled in only
    // once all chunks are appended.
    put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));

    auto clip = WavReader::readBytes(b, "st", "mem");
    ASSERT_EQ(clip->samples().size(), 2u);
    // Stereo is averaged: 16384 / 32768 = 0.5 on the left and 0 on the right give 0.25, and two
    // full negative samples stay at -1 instead of adding up to -2.
    EXPECT_NEAR(clip->samples()[0], 0.25f, 1e-4);
    EXPECT_NEAR(clip->samples()[1], -1.0f, 1e-4);
    EXPECT_EQ(clip->sampleRate(), 22050);
}

TEST(WavReader, BrokenFilesGiveClearErrors) {
    struct Case {
        std::string name;
        std::function<void(Bytes&)> spoil;
        std::string want;  // part of the message
    };
    const std::vector<Case> cases{
        {"too short for a header", [](Bytes& b) { b.resize(10); }, "too short"},
        {"not RIFF", [](Bytes& b) { std::memcpy(b.data(), "RIFX", 4); }, "not a WAV file"},
        {"not WAVE", [](Bytes& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, "not a WAV file"},
        {"truncated samples", [](Bytes& b) { b.resize(b.size() - 31); }, "truncated"},
        {"8-bit samples", [](Bytes& b) { put16(b, kBits, 8); }, "8-bit"},
        {"float samples", [](Bytes& b) { put16(b, kFormatTag, 3); }, "not PCM"},
        {"three channels",
         [](Bytes& b) {
             // Three 16-bit channels need 6 bytes per frame. Changing the block size along with
             // the channel count keeps the two in agreement, so a block size error cannot hide the
             // one wanted.
             put16(b, kChannels, 3);
             put16(b, kBlockAlign, 6);
         },
         "3 channels"},
        {"block size wrong", [](Bytes& b) { put16(b, kBlockAlign, 4); }, "block size"},
        {"half a frame of data",
         [](Bytes& b) {
             // A mono frame is 2 bytes, so 199 bytes hold 99 frames and a half. The file is cut to
             // the same length, otherwise size and content would disagree as well.
             put32(b, kDataSize, 199);
             b.resize(44 + 199);
         },
         "whole number of frames"},
        {"no data chunk",
         [](Bytes& b) {
             // The data chunk's name starts at 12 + 24 = 36, after the RIFF header and the fmt
             // chunk. Renamed, it is one more unknown chunk to skip, and the reader reaches the
             // end without samples.
             std::memcpy(b.data() + 36, "junk", 4);
         },
         "no 'data' chunk"},
        {"data before fmt", [](Bytes& b) { std::memcpy(b.data() + 12, "data", 4); }, "before any 'fmt '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an unspoiled file, so the damage does not add up from case to
        // case.
        Bytes b = monoFile();
        c.spoil(b);
        try {
            WavReader::readBytes(b, "x", "sounds/x.wav");
            // Reached only when readBytes returns normally. An exception other than WavError is
            // not caught below and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const WavError& e) {
            std::string msg = e.what();
            // The third argument of readBytes is the label that must turn up in the message, so a
            // user can tell which file is meant.
            EXPECT_NE(msg.find("sounds/x.wav"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.want), std::string::npos) << msg;
        }
    }
}

TEST(WavReader, AMissingFileNamesTheFile) {
    TempDir dir;
    try {
        WavReader::readFile(dir / "nope.wav", "nope");
        ADD_FAILURE() << "no error";
    } catch (const WavError& e) {
        EXPECT_NE(std::string(e.what()).find("nope.wav: cannot open"), std::string::npos) << e.what();
    }
}

TEST(AudioClipLibrary, AFolderLoadsGoodFilesAndReportsBrokenOnes) {
    TempDir dir;
    writeBytes(dir / "shot.wav", monoFile(50));  // replaces the built-in shot
    Bytes broken = monoFile();
    // 60 bytes keep the 44-byte header and 16 of the 200 data bytes it promises, so the file is
    // truncated.
    broken.resize(60);
    writeBytes(dir / "broken.wav", broken);
    writeBytes(dir / "notes.txt", {'h', 'i'});

    AudioClipLibrary lib = AudioClipLibrary::withBuiltinSounds();
    const std::size_t before = lib.size();
    LogCapture log;
    auto errors = lib.loadFolder(dir.path());

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
    // The same texts are both returned and logged, and notes.txt causes neither an error nor a
    // clip.
    EXPECT_EQ(log.errors(), errors);
    EXPECT_EQ(lib.size(), before);  // shot replaced, nothing else added
    // Clips are found by file name without the extension. The 50 samples show that this is the
    // clip from the folder.
    ASSERT_TRUE(lib.find("shot"));
    EXPECT_EQ(lib.find("shot")->samples().size(), 50u);
    EXPECT_FALSE(lib.find("broken"));
    EXPECT_FALSE(lib.find("notes"));
}

TEST(AudioClipLibrary, AMissingFolderIsOneErrorAndKeepsWhatWasThere) {
    AudioClipLibrary lib;
    lib.add(AudioClip::silent("keep", 1.0f));
    LogCapture log;
    auto errors = lib.loadFolder("/nonexistent/zombiefps/sounds");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/zombiefps/sounds"), std::string::npos);
    EXPECT_TRUE(lib.find("keep"));
}

}  // namespace
}  // namespace zf::test
