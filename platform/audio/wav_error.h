#pragma once
#include <stdexcept>

namespace zf {

// A WAV file that cannot be read; the message names the file and what is wrong with it.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zf
