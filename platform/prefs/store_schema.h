#pragma once
#include "platform/prefs/pref_value.h"
#include "platform/prefs/sqlite_connection.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The preferences store's file format: table prefs(key TEXT PRIMARY KEY, type TEXT, value) in a
// database whose user_version is 1. type is "int", "float" or "string"; value keeps SQLite's own
// storage class (INTEGER, REAL, TEXT) because the column declares no type.
namespace zf::store_schema {

// Throws SqliteError(SQLITE_NOTADB) when the regular file `file` holds bytes but cannot be a
// database: shorter than the smallest page, or not starting with the database header. SQLite
// itself takes a short file for an empty database and its first write would replace the bytes.
// A file with a journal beside it is left to SQLite, which rolls back what a crash left.
void checkHeader(const std::filesystem::path& file);

// Sets the journal and sync modes, checks the file's integrity and schema, and creates the table in an
// empty file. Throws SqliteError; a database that is not a store (other tables, another version, a
// failed integrity check) throws code SQLITE_FORMAT.
void prepare(SqliteConnection& db);

// key with every byte outside printable ASCII (and the backslash) written as \xHH, for messages.
std::string printableKey(std::string_view key);

// Every readable row, sorted by key. A row that holds no valid value goes to onBadRow(key, what is
// wrong) instead and stays in the file untouched.
std::vector<PrefEntry> load(SqliteConnection& db,
                            const std::function<void(const std::string& key, const std::string& problem)>& onBadRow);

// The value the file holds for key right now (inside the caller's transaction, so no other process can
// change it before the transaction ends), or nullopt when the key is absent or its row is unreadable.
std::optional<PrefValue> get(SqliteConnection& db, const std::string& key);

// Writes or replaces one key inside the caller's transaction.
void put(SqliteStatement& upsert, const std::string& key, const PrefValue& value);
inline constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

}  // namespace zf::store_schema
