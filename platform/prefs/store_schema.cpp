#include "platform/prefs/store_schema.h"

#include "platform/core/utf8.h"
#include "platform/prefs/sqlite_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

namespace zf::store_schema {
namespace {

constexpr int kVersion = 1;

std::int64_t singleInt(SqliteConnection& db, const char* sql) {
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.columnInt(0) : 0;
}

std::string shortNumber(double v) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.9g", v);
    return text.data();
}

// A row's value, or the reason it is none.
struct Decoded {
    std::optional<PrefValue> value;
    std::string problem;
};

// Columns 1 and 2 of row are the type and the value.
Decoded decode(const SqliteStatement& row) {
    // Ask the storage class before reading as text: reading converts the value and changes its class.
    if (row.columnType(1) != SQLITE_TEXT) return {{}, "a type that is not text"};
    const std::string type = row.columnText(1);
    const int storage = row.columnType(2);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return {{}, "type int but a value that is not an integer"};
        std::int64_t v = row.columnInt(2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return {{}, "type int but the value " + std::to_string(v) + " is outside 32 bits"};
        return {PrefValue(static_cast<std::int32_t>(v)), {}};
    }
    if (type == "float") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return {{}, "type float but a value that is not a number"};
        double v = row.columnDouble(2);
        // Converting a finite double beyond float's range is undefined behaviour, not infinity.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
            return {{}, "type float but the value " + shortNumber(v) + " is outside float range"};
        return {PrefValue(static_cast<float>(v)), {}};
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT) return {{}, "type string but a value that is not text"};
        std::string text = row.columnText(2);
        // SQLite keeps whatever bytes it was given; text that is not UTF-8 could not be shown or dumped.
        if (!isValidUtf8(text))
            return {{}, "type string but a value that is not valid UTF-8 (byte " + std::to_string(firstInvalidUtf8(text)) + ")"};
        return {PrefValue(std::move(text)), {}};
    }
    return {{}, "unknown type '" + type + "'"};
}

}  // namespace

std::string printableKey(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02x", c);
            out += hex.data();
        }
    }
    return out;
}

void checkHeader(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    constexpr std::uintmax_t kSmallestPage = 512;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return;  // an empty file is a new store; an unreadable one fails at the open
    // A torn write beside its journal is SQLite's to roll back, not ours to judge.
    if (std::filesystem::file_size(file.string() + "-journal", ec) > 0 && !ec) return;
    std::array<char, sizeof kMagic> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const bool isHeader = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                          std::equal(head.begin(), head.end(), std::begin(kMagic));
    if (!isHeader) throw SqliteError(SQLITE_NOTADB, "it does not begin with a database header (" + std::to_string(size) +
                                                       (size == 1 ? " byte)" : " bytes)"));
    if (size < kSmallestPage)
        throw SqliteError(SQLITE_NOTADB, "it is " + std::to_string(size) + " bytes long, shorter than one database page");
}

void prepare(SqliteConnection& db) {
    // Other processes (a second game instance, a backup tool) may hold the file for a moment.
    db.setBusyTimeout(250);
    // The first statement reads the header: a file that is not a database fails here with SQLITE_NOTADB.
    db.exec("PRAGMA journal_mode = DELETE");
    db.exec("PRAGMA synchronous = FULL");

    {
        // One answer line per problem, often dozens; the first one that names a page says enough.
        SqliteStatement check = db.prepare("PRAGMA quick_check(3)");
        std::string problems;
        while (check.step()) {
            std::istringstream answer(check.columnText(0));
            for (std::string line; std::getline(answer, line);) {
                if (line == "ok" || line.starts_with("***")) continue;
                problems += (problems.empty() ? "" : "; ") + line;
            }
        }
        if (!problems.empty()) throw SqliteError(SQLITE_FORMAT, "its integrity check failed: " + problems);
    }

    std::int64_t version = singleInt(db, "PRAGMA user_version");
    if (version == 0 && singleInt(db, "SELECT count(*) FROM sqlite_master") == 0) {
        // A new (or empty) file. Two games may start at once, hence IF NOT EXISTS: the loser of the race
        // must find the winner's table, not take it for a foreign database.
        db.exec("BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
                "WITHOUT ROWID;"
                "PRAGMA user_version = 1;"
                "COMMIT");
        version = singleInt(db, "PRAGMA user_version");
    }
    std::vector<std::string> columns;
    SqliteStatement info = db.prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    while (info.step()) columns.push_back(info.columnText(0));
    if (columns != std::vector<std::string>{"key", "type", "value"})
        throw SqliteError(SQLITE_FORMAT, "it is a database without a prefs(key, type, value) table");
    if (version != kVersion)
        throw SqliteError(SQLITE_FORMAT, "it has store version " + std::to_string(version) + ", this game reads version " +
                                             std::to_string(kVersion));
}

std::vector<PrefEntry> load(SqliteConnection& db,
                            const std::function<void(const std::string& key, const std::string& problem)>& onBadRow) {
    std::vector<PrefEntry> entries;
    SqliteStatement rows = db.prepare("SELECT key, type, value FROM prefs ORDER BY key");
    while (rows.step()) {
        // The storage class first: columnText() converts a BLOB to text, after which it reads as TEXT.
        const bool keyIsText = rows.columnType(0) == SQLITE_TEXT;
        std::string key = rows.columnText(0);
        if (!keyIsText || !isValidUtf8(key)) {
            onBadRow(printableKey(key), keyIsText ? "a key that is not valid UTF-8" : "a key that is not text");
            continue;
        }
        Decoded decoded = decode(rows);
        if (decoded.value) {
            entries.push_back({std::move(key), std::move(*decoded.value)});
        } else {
            onBadRow(key, decoded.problem);
        }
    }
    return entries;
}

std::optional<PrefValue> get(SqliteConnection& db, const std::string& key) {
    SqliteStatement query = db.prepare("SELECT key, type, value FROM prefs WHERE key = ?1");
    query.bind(1, std::string_view(key));
    if (!query.step()) return std::nullopt;
    return decode(query).value;
}

void put(SqliteStatement& upsert, const std::string& key, const PrefValue& value) {
    upsert.bind(1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        upsert.bind(2, std::string_view("int"));
        upsert.bind(3, static_cast<std::int64_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
        upsert.bind(2, std::string_view("float"));
        upsert.bind(3, static_cast<double>(*f));
    } else {
        upsert.bind(2, std::string_view("string"));
        upsert.bind(3, std::string_view(std::get<std::string>(value)));
    }
    upsert.step();
    upsert.reset();
}

}  // namespace zf::store_schema
