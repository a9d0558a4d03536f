#pragma once
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace zf::test {

// Records every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Debug and info lines, in order, exactly as written.
    const std::vector<std::string>& debugLines() const { return debug_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // How many debug lines equal `line`.
    int count(const std::string& line) const;
    void clear();

private:
    int id_;
    std::vector<std::string> debug_;
    std::vector<std::string> errors_;
};

}  // namespace zf::test
