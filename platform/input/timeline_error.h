#pragma once
#include <stdexcept>

namespace zf {

// A syntax or name error in a timeline, with "FILE:LINE: what" as its message.
class TimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zf
