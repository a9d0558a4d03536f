#pragma once
#include <filesystem>
#include <system_error>

namespace zf {

// Renames file to "<file>.broken-YYYYMMDD-HHMMSS" (then "-2", "-3", ... if taken), never over an existing
// file, together with SQLite's companion files ("-journal", "-wal", "-shm") so a hot journal stays with
// its own database. Returns the new name, or an empty path with ec set when the file could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec);

}  // namespace zf
