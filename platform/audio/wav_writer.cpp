/*
 * Builds a complete mono 16-bit PCM WAV image in memory and, for files, writes that image out in
 * one go. The small put helpers append little-endian values, so the order of the calls is the
 * layout of the 44-byte header.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace zf {

namespace {
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}
}  // namespace

std::vector<std::uint8_t> WavWriter::toBytes(const AudioClip& clip) {
    const auto& s = clip.samples();
    const auto dataSize = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putId(out, "RIFF");
    // The RIFF size leaves out its own id and size field, 8 of the 44 header bytes. For 100
    // samples dataSize is 200, this field 236 and the whole file 244 bytes.
    put32(out, 36 + dataSize);
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(clip.sampleRate()));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate() * 2));
    put16(out, 2);
    put16(out, 16);
    putId(out, "data");
    put32(out, dataSize);
    for (float v : s) {
        // Scaling by 32767 keeps +1.0 inside the 16-bit range; -1.0 becomes -32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

void WavWriter::writeFile(const std::filesystem::path& file, const AudioClip& clip) {
    // A bare file name has no parent, and there is no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    auto bytes = toBytes(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot create file");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": write failed");
}

}  // namespace zf
