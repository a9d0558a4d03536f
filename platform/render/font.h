#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/glyph_atlas.h"

struct stbtt_fontinfo;

namespace zf {

// The font the game writes with.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A TrueType font, rasterised on demand into one atlas per pixel size (printable ASCII and
// Latin-1), so text is drawn texel for pixel and stays sharp at any window height.
class Font {
public:
    // Throws std::runtime_error naming the file when it cannot be read or is not a TrueType font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The atlas for an em size in pixels (clamped to 4..256), made on first use and kept.
    const GlyphAtlas& atlas(int pixelSize);

private:
    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace zf
