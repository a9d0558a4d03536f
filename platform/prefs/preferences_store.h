#pragma once
#include "platform/prefs/pref_value.h"
#include "platform/prefs/sqlite_connection.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

// The per-device key-value store (progress, unlocks, options). Keys are case-sensitive byte strings;
// each key holds one integer, float or string. Every read is served from memory: the whole file is
// loaded when the store opens, and only save() writes, in one SQLite transaction.
//
// On disk: one SQLite table prefs(key, type, value), rollback journal with synchronous=FULL. Each save
// is atomic and durable even against power loss: the journal of the old pages reaches the disk before
// the database is touched, so a crash at any moment leaves the old or the new state. (WAL or
// synchronous=NORMAL would save a few syncs, but saves are rare and a torn store is not worth them.)
// One thread uses a store; another process may use the same file (SQLite's locks keep the two apart).
class PreferencesStore {
public:
    // A store that lives in memory only (for tests and the harness); save() always succeeds.
    PreferencesStore();
    // Opens the store file, creating it and its folder if missing. Never fails: a file that cannot be
    // read as a store is moved aside (never deleted) with an error logged, and the store starts empty.
    // A file that is only busy (locked past a short wait) is left alone; its keys are read at the first
    // save that gets through. An empty path gives an in-memory store.
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(PreferencesStore&&) noexcept;
    PreferencesStore& operator=(PreferencesStore&&) noexcept;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store's file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

    // The key's value, or fallback when the key is absent or holds another type (an int is not read
    // as a float, nor a number as a string: a type mix-up in the game shows as a default, not a guess).
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;

    // Sets the key, replacing a value of any type; every later get sees it at once, before any save.
    // Setting the value a key already holds (same type, same bits) is no change for save().
    // A key or string value that is not valid UTF-8 is refused like NaN: logged, and the key keeps its value.
    void setInt(std::string_view key, std::int32_t value);
    // Sets an integer key that only grows (a best score): value is taken when it beats what the key
    // holds, and the next save compares it again with the file inside its transaction, so a larger value
    // another process stored meanwhile is kept (and read back into memory) instead of overwritten.
    void raiseInt(std::string_view key, std::int32_t value);
    // Adds to a stored number (a reward balance, the kill counter) that another process on the same
    // file may add to as well: the value seen at once is this run's value plus delta, and the next save
    // adds what this run added since the last save to what the file holds then, inside its transaction,
    // so neither process's additions are lost. Integers saturate at the 32-bit limits. A key that holds
    // no number of that type reads as 0 and is simply set; so is one set since the last save.
    void addInt(std::string_view key, std::int32_t delta);
    void addFloat(std::string_view key, float delta);
    // NaN is refused (an error is logged and the key keeps its value): SQLite would store it as NULL.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Forgets the key (a no-op when absent); the file forgets it at the next save.
    void removeKey(std::string_view key);
    // Forgets every key, including rows of the file that could not be read; the file follows at the next save.
    void removeAll();

    // Every key with its value, sorted by key bytes.
    std::vector<PrefEntry> entries() const;
    // True when something was set or removed since the last successful save.
    bool hasUnsavedChanges() const;

    // Writes every change since the last successful save in one transaction and returns true, or logs
    // why it could not, leaves the file as it was and keeps the changes for the next save. With nothing
    // changed it returns true without touching SQLite or the file. Only changed keys are written: keys
    // that another process saved meanwhile keep its values, and are read into memory when this store
    // reconnects. A failure is logged once until a save succeeds again (a cleared level saves each pass).
    bool save();
    // Why the last save (or the opening) failed; empty once a save has succeeded.
    const std::string& lastError() const { return lastError_; }

private:
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;

    // Opens file_ into db_, moving a broken file aside, and adds its rows for keys not changed in memory.
    bool connect();
    // addInt and addFloat: T is std::int32_t or float.
    template <class T>
    void addNumber(std::string_view key, T delta);
    // Stores value under key and marks it changed; false when refused or when nothing changed.
    bool assign(std::string_view key, PrefValue value);
    // Takes rows read from the file into memory (see save()).
    void merge(std::vector<PrefEntry> rows);
    void writeChanges();
    // The value to write for a key whose change combines with the file's (see raiseInt, addInt),
    // given what the file holds inside the save's transaction; nullopt keeps the file's value.
    std::optional<PrefValue> combined(const std::string& key, const PrefValue& mine, const std::optional<PrefValue>& stored) const;
    // Logs a failure unless it is the one already reported; remembers it for lastError().
    void reportFailure(const std::string& reason, const std::string& message);

    std::filesystem::path file_;
    std::optional<SqliteConnection> db_;
    ValueMap values_;
    std::set<std::string, std::less<>> dirty_;
    // Dirty keys whose change is made against the file's value at the save, not written over it:
    // raised (the larger of file and memory wins) or added to (this run's additions since the last save).
    struct Combine {
        enum class Kind { Raise, Add } kind;
        PrefValue delta;  // for Add: the sum of the additions since the last save
    };
    std::map<std::string, Combine, std::less<>> combine_;
    std::string lastError_;
    bool wipeOnSave_ = false;
};

}  // namespace zf
