#pragma once
#include <stdexcept>

namespace zf {

// A clip-set or state-machine file that cannot be used; the message names the file, the JSON
// path and what was expected.
class AnimationFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zf
