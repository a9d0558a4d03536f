/*
 * Owns the handle of an open SQLite database and turns failed open and exec calls into
 * SqliteError. Statements from prepare() borrow the raw handle, and a move passes it on, leaving
 * the source null. Transaction state is asked of SQLite instead of tracked here, so it stays right
 * when SQLite ends a transaction itself.
 */
#include "platform/prefs/sqlite_connection.h"

#include "platform/prefs/sqlite_error.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace zf {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when the open fails. It holds the message, and it
    // must be closed here because a throwing constructor never reaches the destructor.
    if (rc != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
    // close_v2 defers the close until every statement is finalized instead of failing.
    sqlite3_close_v2(db_);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void SqliteConnection::exec(std::string_view sql) {
    // sqlite3_exec() needs a terminating NUL, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free() releases SQLite's buffer.
        std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc, message + ", running \"" + text + "\"");
    }
}

SqliteStatement SqliteConnection::prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

void SqliteConnection::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::rollbackQuietly() noexcept {
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteConnection::fileHasMoved() const {
    int moved = 0;
    // A VFS without this query answers "not found"; then nothing is known to have moved.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

}  // namespace zf
