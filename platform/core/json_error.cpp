#include "platform/core/json_error.h"

#include "platform/core/utf8.h"

namespace zf {

namespace {

// A key in the place may hold any byte ("a\u0000b" is valid JSON).
std::string compose(const std::string& file, const std::string& place, const std::string& problem) {
    return printableText(file + (place.empty() ? "" : ": " + place) + ": " + problem);
}

}  // namespace

JsonError::JsonError(std::string file, std::string place, std::string problem)
    : std::runtime_error(compose(file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

}  // namespace zf
