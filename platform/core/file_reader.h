#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zf {

// A file that could not be read whole. what() reads "FILE: problem"; problem() is the part after it.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& file, std::string problem);
    const std::string& problem() const noexcept { return problem_; }

private:
    std::string problem_;
};

// Every file the game reads goes through here, so none can make it read without end (/dev/zero, a
// pipe, a log someone pointed the game at): reading stops after maxBytes and the file is refused.
// Limits for the game's own kinds of file.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;  // scenes, templates, clip sets, timelines
inline constexpr std::size_t kMaxMediaFileBytes = 64u << 20;    // sounds, fonts

// The whole file as bytes; throws FileReadError saying whether it is missing, a folder, unreadable or
// larger than maxBytes.
std::string readFileLimited(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace zf
