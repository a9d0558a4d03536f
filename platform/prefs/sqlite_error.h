#pragma once
#include <stdexcept>
#include <string>

namespace zf {

// A failed SQLite call: code() is SQLite's primary result code, what() says what failed and why.
class SqliteError : public std::runtime_error {
public:
    // Keeps SQLite's result code beside the message so callers can tell "locked" from "broken".
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    // The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...), extended bits removed.
    int code() const noexcept { return code_ & 0xff; }

private:
    int code_;
};

}  // namespace zf
