#pragma once
#include <stdexcept>

namespace zf::adsdk {

// A profile's error names the file (or option) and the JSON path.
class FillProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zf::adsdk
