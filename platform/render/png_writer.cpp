/*
 * Encodes the whole image in memory with stb_image_write and only then hands the bytes to
 * writeFileAtomically, so a failed encoding never touches the file. Every failure returns false
 * with a message that starts with "screenshot".
 */
#include "platform/render/png_writer.h"

#include "platform/core/file_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace zf {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error) {
    // The signs are tested first because a negative size cast to size_t would turn huge; a 2x2
    // image must bring 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "screenshot " + file.string() + ": " + std::to_string(rgb.size()) + " bytes for a " +
                std::to_string(width) + "x" + std::to_string(height) + " image";
        return false;
    }
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
        error = "screenshot " + file.string() + ": cannot be encoded";
        return false;
    }
    if (writeFileAtomically(file, png, error)) return true;
    error = "screenshot: " + error;
    return false;
}

}  // namespace zf
