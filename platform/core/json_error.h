#pragma once
#include <stdexcept>
#include <string>

namespace zf {

// JSON text the game cannot take: what() reads "FILE: PLACE: problem", PLACE being a JSON pointer
// ("/objects/3/position/1", "" for the whole document) or "line L, column C" for a syntax error.
class JsonError : public std::runtime_error {
public:
    JsonError(std::string file, std::string place, std::string problem);

    const std::string& file() const noexcept { return file_; }
    const std::string& place() const noexcept { return place_; }
    const std::string& problem() const noexcept { return problem_; }

private:
    std::string file_;
    std::string place_;
    std::string problem_;
};

}  // namespace zf
