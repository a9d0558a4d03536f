#pragma once
#include "platform/prefs/sqlite_statement.h"

#include <filesystem>
#include <string_view>

struct sqlite3;

namespace zf {

// One open SQLite database, closed when it goes; every failing call throws SqliteError.
class SqliteConnection {
public:
    // Opens the file read-write, creating an empty one if missing; throws SqliteError if SQLite refuses.
    // SQLite reads nothing yet: a file that is not a database only fails at the first statement.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one or more statements that return no rows needed by the caller.
    void exec(std::string_view sql);
    // Compiles one statement for this database; it must not outlive the connection.
    SqliteStatement prepare(std::string_view sql);

    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);
    // True between BEGIN and the COMMIT or ROLLBACK that ends it (SQLite may end it itself on some errors).
    bool inTransaction() const;
    // Undoes the open transaction if there is one; never throws, since it runs on error paths.
    void rollbackQuietly() noexcept;
    // True once the file this connection writes to was deleted, renamed or replaced by another.
    bool fileHasMoved() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace zf
