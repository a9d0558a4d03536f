#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zf {

// Writes clips as 16-bit PCM mono WAV (for listening to the synthesised sounds, and for tests).
class WavWriter {
public:
    // The whole file in memory; samples are clamped to [-1, 1].
    static std::vector<std::uint8_t> toBytes(const AudioClip& clip);
    // Writes the file (creating its folder); throws std::runtime_error naming the file on failure.
    static void writeFile(const std::filesystem::path& file, const AudioClip& clip);
};

}  // namespace zf
