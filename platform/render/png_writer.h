#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zf {

// Writes an 8-bit RGB image (rows from the top, width × height × 3 bytes) as a PNG file. False,
// with `error` naming the file and the reason, when the size does not match or it cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error);

}  // namespace zf
