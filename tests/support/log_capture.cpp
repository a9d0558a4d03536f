/*
 * Sorts log lines by level into two lists, through a listener registered from construction to
 * destruction.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

namespace zf::test {

LogCapture::LogCapture() {
    id_ = log::addListener([this](log::Level level, std::string_view line) {
        if (level == log::Level::Debug || level == log::Level::Info) {
            debug_.emplace_back(line);
        } else {
            errors_.emplace_back(line);
        }
    });
}

LogCapture::~LogCapture() { log::removeListener(id_); }

int LogCapture::count(const std::string& line) const {
    // Looks only in debug_, so a line held only in errors_ counts as 0.
    return static_cast<int>(std::count(debug_.begin(), debug_.end(), line));
}

void LogCapture::clear() {
    debug_.clear();
    errors_.clear();
}

}  // namespace zf::test
