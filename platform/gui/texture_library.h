#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/picture.h"

namespace zf {

// The pictures GUI textures and sprites name, by name (a PNG file's stem).
class TextureLibrary {
public:
    // Replaces a picture of the same name.
    void add(const std::string& name, std::shared_ptr<const Picture> picture);
    // The picture of that name, or null.
    std::shared_ptr<const Picture> find(const std::string& name) const;
    bool contains(const std::string& name) const { return pictures_.contains(name); }
    std::size_t size() const { return pictures_.size(); }

    // Pictures wider or taller than this are refused before they are decoded.
    static constexpr int kMaxPictureSide = 4096;

    // Reads one PNG file; throws std::runtime_error naming the file when it cannot be read or is
    // larger than kMaxPictureSide on a side.
    static std::shared_ptr<const Picture> readPng(const std::filesystem::path& file);
    // Adds every *.png of a folder under its stem; a file that cannot be read is logged and
    // skipped. Returns one error per such file (none for a missing folder).
    std::vector<std::string> loadFolder(const std::filesystem::path& folder);

private:
    std::map<std::string, std::shared_ptr<const Picture>> pictures_;
};

}  // namespace zf
