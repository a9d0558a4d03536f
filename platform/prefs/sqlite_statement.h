#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zf {

// One prepared SQLite statement, finalized when it goes; every failing call throws SqliteError.
class SqliteStatement {
public:
    // Compiles sql on db; throws SqliteError naming the statement when SQLite rejects it.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1; text is copied, so the view may die after the call.
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);

    // Runs to the next row: true while a row is ready, false once the statement is done.
    bool step();
    // Makes the statement ready to run again; bound values stay.
    void reset();

    // Columns of the current row, numbered from 0; type is one of SQLITE_INTEGER/FLOAT/TEXT/BLOB/NULL.
    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    // The column's bytes, embedded NULs included.
    std::string columnText(int column) const;

private:
    [[noreturn]] void fail(int rc, const std::string& context) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zf
