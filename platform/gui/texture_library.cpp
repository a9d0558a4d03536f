/*
 * Decodes PNG files into shared RGBA pictures and keeps them by name. loadFolder passes each file
 * through readPng and add, and collects failures so that one bad picture does not stop the others.
 */
#include "platform/gui/texture_library.h"

#include "platform/core/file_reader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/core/log.h"

namespace zf {

// Whoever already holds the replaced picture keeps it alive through its own shared pointer.
void TextureLibrary::add(const std::string& name, std::shared_ptr<const Picture> picture) {
    pictures_[name] = std::move(picture);
}

std::shared_ptr<const Picture> TextureLibrary::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

std::shared_ptr<const Picture> TextureLibrary::readPng(const std::filesystem::path& file) {
    std::string text;
    try {
        text = zf::readFileLimited(file, zf::kMaxMediaFileBytes);
    } catch (const zf::FileReadError& e) {
        throw std::runtime_error(file.string() + ": cannot be opened (" + e.problem() + ")");
    }
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    int w = 0, h = 0, channels = 0;
    // The header says the size: a 1 MB file of 16000 x 16000 would decode to a gigabyte.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w > kMaxPictureSide || h > kMaxPictureSide))
        throw std::runtime_error(file.string() + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                 " pixels, larger than " + std::to_string(kMaxPictureSide) +
                                 " on a side, the most this game decodes; it is not read");
    // Asking for STBI_rgb_alpha gives four bytes a pixel whatever the file holds; channels
    // receives the file's own count and is not used for the size. A 64 x 32 picture thus fills 64
    // * 32 * 4 = 8192 bytes.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, STBI_rgb_alpha);
    if (!pixels) throw std::runtime_error(file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")");
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The vector has its own copy by now, and stb's buffer must go back through stb's own call.
    stbi_image_free(pixels);
    return picture;
}

std::vector<std::string> TextureLibrary::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return errors;
    std::vector<std::filesystem::path> files;
    // The comparison is exact, so a file ending in .PNG is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the load and the error list come out the same
    // each time.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        try {
            add(f.stem().string(), readPng(f));
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
            log::error(errors.back());
        }
    }
    return errors;
}

}  // namespace zf
