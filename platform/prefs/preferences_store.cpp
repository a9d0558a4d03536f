#include "platform/prefs/preferences_store.h"

#include "platform/core/log.h"
#include "platform/core/saved_files.h"
#include "platform/core/utf8.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/store_schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace zf {
namespace {

// Failures that say nothing about the file's contents: it is busy, cannot be opened (no permission,
// no file handles left), the disk fails to read, or the machine is short of something. Such a file is
// left where it is; anything else from an existing file means it cannot be read as a store.
bool transient(int code) {
    switch (code) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_PROTOCOL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

// Bit equality, so that storing -0.0 over 0.0 counts as a change.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// A stored count near the limit stays at the limit instead of wrapping to a negative.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<std::int32_t>(std::clamp<long long>(sum, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) connect();
}

PreferencesStore::~PreferencesStore() = default;
PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;

std::int32_t PreferencesStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : fallback;
}

float PreferencesStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : fallback;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(fallback);
}

bool PreferencesStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::setInt(std::string_view key, std::int32_t value) {
    combine_.erase(std::string(key));
    assign(key, value);
}

void PreferencesStore::raiseInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        const auto* held = std::get_if<std::int32_t>(&it->second);
        if (held != nullptr && *held >= value) return;
    }
    if (assign(key, value)) combine_.insert_or_assign(std::string(key), Combine{Combine::Kind::Raise, value});
}

template <class T>
void PreferencesStore::addNumber(std::string_view key, T delta) {
    const auto sum = [](T a, T b) {
        if constexpr (std::is_same_v<T, std::int32_t>) return saturatingAdd(a, b);
        else return a + b;
    };
    auto it = values_.find(key);
    const T* held = it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
    const T total = sum(held ? *held : T{}, delta);
    auto pending = combine_.find(key);
    const bool adding = pending != combine_.end() && pending->second.kind == Combine::Kind::Add;
    // Only an addition to a value read from the file combines with the file; after a set this run's
    // value is meant as it is.
    if (!held || (dirty_.contains(key) && !adding)) {
        if constexpr (std::is_same_v<T, std::int32_t>) setInt(key, total);
        else setFloat(key, total);
        return;
    }
    const T before = adding ? std::get<T>(pending->second.delta) : T{};
    if (!assign(key, total)) return;
    combine_.insert_or_assign(std::string(key), Combine{Combine::Kind::Add, sum(before, delta)});
}

void PreferencesStore::addInt(std::string_view key, std::int32_t delta) { addNumber(key, delta); }

void PreferencesStore::addFloat(std::string_view key, float delta) {
    if (std::isnan(delta)) {
        setFloat(key, delta);  // refused and logged there
        return;
    }
    addNumber(key, delta);
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("preferences: refused to store NaN under the key '" + store_schema::printableKey(key) +
                   "'; the key keeps its previous value");
        return;
    }
    combine_.erase(std::string(key));
    assign(key, value);
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(value)) {
        log::error("preferences: refused to store text that is not valid UTF-8 (byte " +
                   std::to_string(firstInvalidUtf8(value)) + ") under the key '" + store_schema::printableKey(key) +
                   "'; the key keeps its previous value");
        return;
    }
    combine_.erase(std::string(key));
    assign(key, std::string(value));
}

bool PreferencesStore::assign(std::string_view key, PrefValue value) {
    // Keys are written to the file as text and printed as JSON: bytes that are not UTF-8 would make
    // the whole store unprintable from then on.
    if (!isValidUtf8(key)) {
        log::error("preferences: refused the key '" + store_schema::printableKey(key) +
                   "', which is not valid UTF-8; nothing is stored");
        return false;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return false;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_.emplace(key);
    return true;
}

void PreferencesStore::removeKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    combine_.erase(std::string(key));
    dirty_.emplace(key);
}

void PreferencesStore::removeAll() {
    values_.clear();
    dirty_.clear();
    combine_.clear();
    wipeOnSave_ = true;
}

std::vector<PrefEntry> PreferencesStore::entries() const {
    std::vector<PrefEntry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) list.push_back({key, value});
    return list;
}

bool PreferencesStore::hasUnsavedChanges() const { return !dirty_.empty() || wipeOnSave_; }

void PreferencesStore::reportFailure(const std::string& reason, const std::string& message) {
    // The level-complete screen saves on every GUI pass; one line per frame would bury everything else.
    if (reason != lastError_) log::error(message);
    lastError_ = reason;
}

bool PreferencesStore::save() {
    if (!hasUnsavedChanges()) return true;
    if (file_.empty()) {
        dirty_.clear();
        combine_.clear();
        wipeOnSave_ = false;
        return true;
    }

    if (db_ && db_->fileHasMoved()) {
        // Writing on would go to a file nobody will ever open again.
        log::error("preferences: the store " + quoted(file_) +
                   " was removed or replaced while the game ran; writing every value to a new store there");
        db_.reset();
    }
    if (!db_ && !connect()) return false;

    try {
        writeChanges();
    } catch (const SqliteError& e) {
        db_->rollbackQuietly();
        // A connection that failed mid-write may hold locks or stale pages; the next save opens afresh.
        db_.reset();
        reportFailure(std::string("save: ") + e.what(),
                      "preferences: could not save to " + quoted(file_) + " (" + e.what() +
                          "); the file keeps its last saved state, " + std::to_string(dirty_.size()) +
                          (dirty_.size() == 1 ? " changed key stays" : " changed keys stay") +
                          " in memory and the next save tries again");
        return false;
    }
    if (!lastError_.empty()) log::info("preferences: saved to " + quoted(file_) + " again");
    lastError_.clear();
    dirty_.clear();
    combine_.clear();
    wipeOnSave_ = false;
    keepSavedFiles();
    return true;
}

void PreferencesStore::writeChanges() {
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is written, and no
    // other process can write between the reads below and the COMMIT.
    db_->exec("BEGIN IMMEDIATE");
    // Values that differ from memory after the save: combined with (or kept from) the file.
    std::map<std::string, PrefValue, std::less<>> kept;
    {
        // The statements must be gone before COMMIT or a ROLLBACK on the error path.
        if (wipeOnSave_) db_->exec(store_schema::kDeleteAllSql);
        SqliteStatement upsert = db_->prepare(store_schema::kUpsertSql);
        SqliteStatement erase = db_->prepare(store_schema::kDeleteSql);
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            if (it == values_.end()) {
                erase.bind(1, std::string_view(key));
                erase.step();
                erase.reset();
                continue;
            }
            if (combine_.contains(key) && !wipeOnSave_) {
                const std::optional<PrefValue> stored = store_schema::get(*db_, key);
                const std::optional<PrefValue> value = combined(key, it->second, stored);
                if (!value) {
                    kept.emplace(key, *stored);
                    continue;
                }
                if (!sameValue(*value, it->second)) kept.emplace(key, *value);
                store_schema::put(upsert, key, *value);
                continue;
            }
            store_schema::put(upsert, key, it->second);
        }
    }
    db_->exec("COMMIT");
    for (auto& [key, value] : kept) values_[key] = std::move(value);
}

std::optional<PrefValue> PreferencesStore::combined(const std::string& key, const PrefValue& mine,
                                                   const std::optional<PrefValue>& stored) const {
    const Combine& c = combine_.find(key)->second;
    if (c.kind == Combine::Kind::Raise) {
        const auto* storedInt = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
        if (storedInt != nullptr && *storedInt >= std::get<std::int32_t>(mine)) return std::nullopt;
        return mine;
    }
    // An addition goes onto what the file holds now; a file without the number (removed, or of
    // another type) takes this run's value.
    if (!stored || stored->index() != mine.index()) return mine;
    if (const auto* i = std::get_if<std::int32_t>(&*stored)) return saturatingAdd(*i, std::get<std::int32_t>(c.delta));
    return std::get<float>(*stored) + std::get<float>(c.delta);
}

bool PreferencesStore::connect() {
    std::error_code ec;
    const std::filesystem::path folder = file_.parent_path();
    const char* inMemory = "; progress is kept in memory for this run and saving is tried again later";
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            reportFailure("folder: " + ec.message(), "preferences: cannot use the data folder " + quoted(folder) + " (" +
                                                         ec.message() + ")" + inMemory);
            return false;
        }
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto status = std::filesystem::status(file_, ec);
        const bool existed = std::filesystem::exists(status);
        if (existed && !std::filesystem::is_regular_file(status)) {
            reportFailure("not a file", "preferences: the store " + quoted(file_) +
                                            " is not a file (a folder or device is in its place); it is left as it is" +
                                            inMemory);
            return false;
        }
        try {
            if (existed) store_schema::checkHeader(file_);
            SqliteConnection db(file_);
            store_schema::prepare(db);
            auto onBadRow = [this](const std::string& key, const std::string& problem) {
                log::error("preferences: in " + quoted(file_) + ", the key '" + key + "' has " + problem +
                           "; it is skipped and left in the file");
            };
            std::vector<PrefEntry> rows = store_schema::load(db, onBadRow);
            if (!wipeOnSave_) merge(std::move(rows));
            db_ = std::move(db);
            return true;
        } catch (const SqliteError& e) {
            if (!existed || transient(e.code())) {
                reportFailure(std::string("open: ") + e.what(),
                              "preferences: could not open the store " + quoted(file_) + " (" + e.what() +
                                  "); the file is left as it is" + inMemory);
                return false;
            }
            std::filesystem::path aside = moveAside(file_, ec);
            if (ec) {
                reportFailure(std::string("move: ") + e.what(),
                              "preferences: the store " + quoted(file_) + " cannot be read (" + e.what() +
                                  ") and could not be moved aside (" + ec.message() + "); it is left as it is" + inMemory);
                return false;
            }
            log::error("preferences: the store " + quoted(file_) + " cannot be read (" + e.what() + "); moved it to " +
                       quoted(aside) + ", where it is kept as it was, and a new store takes its place");
        }
    }
    return false;
}

void PreferencesStore::merge(std::vector<PrefEntry> rows) {
    // What the game set or removed since the last save wins over the file; for every other key the file
    // wins, since another process may have saved it meanwhile. Keys the file lacks (a new file, or one
    // that replaced ours) are written at the next save.
    std::set<std::string, std::less<>> inFile;
    for (PrefEntry& entry : rows) {
        inFile.insert(entry.key);
        if (dirty_.contains(entry.key)) continue;
        values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
    for (const auto& [key, value] : values_)
        if (!inFile.contains(key)) dirty_.insert(key);
}

}  // namespace zf
