#pragma once
#include <stdexcept>
#include <string>

namespace zf {

// A scene, template or build table that cannot be loaded. what() reads
// "FILE: /json/path: what was expected" so a content author can go straight to the spot.
class SceneLoadError : public std::runtime_error {
public:
    // `path` is a JSON pointer into the file ("" for the whole file, or "line L, column C").
    SceneLoadError(std::string file, std::string path, std::string what);

    const std::string& file() const noexcept { return file_; }
    const std::string& path() const noexcept { return path_; }
    // The problem alone, without file and path.
    const std::string& problem() const noexcept { return problem_; }

private:
    std::string file_;
    std::string path_;
    std::string problem_;
};

}  // namespace zf
