/*
 * Wraps a compiled SQLite statement: bind() fills the parameters, step() moves to a row, the
 * column readers take its values, and reset() readies the next run. The statement is owned and
 * finalized here, while the database handle is only borrowed to fetch error messages.
 */
#include "platform/prefs/sqlite_statement.h"

#include "platform/prefs/sqlite_error.h"

#include <sqlite3.h>

#include <utility>

namespace zf {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed because a string_view need not end in NUL. With no tail pointer, text
    // after the first statement is silently ignored.
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) fail(rc, "preparing \"" + std::string(sql) + "\"");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// SQLite refuses to bind once step() has run, so reset() must come before new values are bound.
void SqliteStatement::bind(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) fail(rc, "binding parameter " + std::to_string(index));
}

void SqliteStatement::bind(int index, double value) {
    int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) fail(rc, "binding parameter " + std::to_string(index));
}

void SqliteStatement::bind(int index, std::string_view text) {
    // A null data pointer would bind NULL, not an empty string.
    const char* data = text.data() != nullptr ? text.data() : "";
    int rc = sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) fail(rc, "binding parameter " + std::to_string(index));
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // sqlite3_sql() returns the text as prepared, so the message shows ?1 and not the bound value.
    fail(rc, "running \"" + std::string(sqlite3_sql(stmt_)) + "\"");
}

void SqliteStatement::reset() {
    // Errors of the last step were already thrown by step(); reset only repeats them.
    sqlite3_reset(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change its
    // byte count.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int bytes = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// sqlite3_errmsg() describes the connection's latest call, so this must run before anything else
// uses db_.
void SqliteStatement::fail(int rc, const std::string& context) const {
    throw SqliteError(rc, std::string(sqlite3_errmsg(db_)) + ", " + context);
}

}  // namespace zf
