#include "platform/core/json_error.h"

namespace zf {

namespace {

std::string compose(const std::string& file, const std::string& place, const std::string& problem) {
    return file + (place.empty() ? "" : ": " + place) + ": " + problem;
}

}  // namespace

JsonError::JsonError(std::string file, std::string place, std::string problem)
    : std::runtime_error(compose(file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

}  // namespace zf
