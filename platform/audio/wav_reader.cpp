/*
 * Turns the bytes of a RIFF/WAVE file into a mono clip of float samples. A file on disk is loaded
 * whole and handed to the in-memory reader, which checks the 12-byte header and then walks the
 * chunks in file order until it reaches the samples. The format chunk has to come first, because
 * its block size decides how the sample bytes split into frames. Problems found in the data are
 * thrown as WavError, prefixed with the source name.
 */
#include "platform/audio/wav_reader.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/wav_error.h"
#include "platform/core/file_reader.h"

namespace zf {

namespace {

// Little-endian, so 44 AC 00 00 (hex) gives 44100. The top byte is widened to unsigned before the
// shift, because a value of 0x80 or more would otherwise reach the sign bit of an int.
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void fail(std::string_view source, const std::string& what) {
    throw WavError(std::string(source) + ": " + what);
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Expects the caller to have checked that `size` bytes are present at `p`; the test for 16 covers
// the fixed offsets read below.
Format readFormat(const std::uint8_t* p, std::uint32_t size, std::string_view source) {
    if (size < 16) fail(source, "'fmt ' chunk is " + std::to_string(size) + " bytes, expected at least 16");
    Format f;
    f.tag = u16(p);
    f.channels = u16(p + 2);
    f.rate = u32(p + 4);
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    // WAVE_FORMAT_EXTENSIBLE carries the real format tag in its sub-format GUID.
    if (f.tag == 0xFFFE && size >= 26) f.tag = u16(p + 24);
    // An extensible chunk shorter than 26 bytes still has the tag 0xFFFE here and is rejected too.
    if (f.tag != 1) fail(source, "format " + std::to_string(f.tag) + " is not PCM (only 16-bit PCM is read)");
    if (f.bits != 16) fail(source, std::to_string(f.bits) + "-bit samples (only 16-bit PCM is read)");
    if (f.channels != 1 && f.channels != 2)
        fail(source, std::to_string(f.channels) + " channels (only mono or stereo is read)");
    if (f.rate == 0 || f.rate > 384000) fail(source, "sample rate " + std::to_string(f.rate) + " is out of range");
    // Leaves blockAlign at exactly 2 or 4, so the caller can divide by it and step through samples
    // at those strides.
    if (f.blockAlign != f.channels * 2)
        fail(source, "block size " + std::to_string(f.blockAlign) + " does not match " +
                         std::to_string(f.channels) + " channel(s) of 16 bits");
    return f;
}

}  // namespace

AudioClipPtr WavReader::readBytes(std::span<const std::uint8_t> bytes, std::string clipName,
                                  std::string_view source) {
    const std::uint8_t* d = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12) fail(source, "file is " + std::to_string(n) + " bytes, too short for a WAV header");
    if (std::string_view(reinterpret_cast<const char*>(d), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(d + 8), 4) != "WAVE")
        fail(source, "not a WAV file (no RIFF/WAVE header)");

    Format format;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored. A last odd chunk
    // without its pad byte puts pos at n + 1, which also ends the loop.
    while (pos + 8 <= n) {
        std::string_view id(reinterpret_cast<const char*>(d + pos), 4);
        std::uint32_t size = u32(d + pos + 4);
        std::size_t body = pos + 8;
        // The loop condition guarantees body <= n, so the subtraction cannot wrap.
        if (size > n - body) {
            fail(source, "chunk '" + std::string(id) + "' at byte " + std::to_string(pos) + " claims " +
                             std::to_string(size) + " bytes but only " + std::to_string(n - body) +
                             " remain (file truncated)");
        }
        if (id == "fmt ") {
            format = readFormat(d + body, size, source);
            haveFormat = true;
        } else if (id == "data") {
            // Without a format, blockAlign would still be 0 and the remainder below would divide
            // by zero.
            if (!haveFormat) fail(source, "'data' chunk comes before any 'fmt ' chunk");
            if (size % format.blockAlign != 0)
                fail(source, "'data' chunk of " + std::to_string(size) + " bytes is not a whole number of frames");
            std::size_t frames = size / format.blockAlign;
            std::vector<float> samples(frames);
            const std::uint8_t* s = d + body;
            for (std::size_t i = 0; i < frames; ++i) {
                if (format.channels == 1) {
                    // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
                    samples[i] = static_cast<std::int16_t>(u16(s + i * 2)) / 32768.0f;
                } else {
                    float l = static_cast<std::int16_t>(u16(s + i * 4)) / 32768.0f;
                    float r = static_cast<std::int16_t>(u16(s + i * 4 + 2)) / 32768.0f;
                    samples[i] = 0.5f * (l + r);
                }
            }
            // The first 'data' chunk ends the read, so later chunks are not examined.
            return AudioClip::make(std::move(clipName), static_cast<int>(format.rate), std::move(samples));
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1u);
    }
    if (!haveFormat) fail(source, "no 'fmt ' chunk");
    fail(source, "no 'data' chunk");
}

AudioClipPtr WavReader::readFile(const std::filesystem::path& file, std::string clipName) {
    std::string text;
    try {
        text = readFileLimited(file, kMaxMediaFileBytes);
    } catch (const FileReadError& e) {
        throw WavError(e.what());
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return readBytes(bytes, std::move(clipName), file.string());
}

}  // namespace zf
