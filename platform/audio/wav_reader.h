#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace zf {

// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo (stereo is mixed down to mono).
// Unknown chunks are skipped; anything else throws WavError naming the source and the problem.
class WavReader {
public:
    // Reads a file from disk; the clip is called `clipName`.
    static AudioClipPtr readFile(const std::filesystem::path& file, std::string clipName);
    // Reads bytes already in memory; `source` names them in error messages.
    static AudioClipPtr readBytes(std::span<const std::uint8_t> bytes, std::string clipName,
                                  std::string_view source);
};

}  // namespace zf
