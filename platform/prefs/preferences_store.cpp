#include "platform/prefs/preferences_store.h"

#include "platform/core/log.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/store_schema.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <utility>

namespace zf {
namespace {

// Failures that say nothing about the file itself: it is busy, or the machine is short of something.
// Such a file is left where it is; anything else from an existing file means it cannot be read as a store.
bool transient(int code) {
    switch (code) {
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

void PreferencesStore::setInt(std::string_view key, std::int32_t value) { assign(key, value); }

void PreferencesStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("preferences: refused to store NaN under the key '" + std::string(key) +
                   "'; the key keeps its previous value");
        return;
    }
    assign(key, value);
}

void PreferencesStore::setString(std::string_view key, std::string_view value) { assign(key, std::string(value)); }

void PreferencesStore::assign(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_.emplace(key);
}

void PreferencesStore::removeKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PreferencesStore::removeAll() {
    values_.clear();
    dirty_.clear();
    wipeOnSave_ = true;
}

std::vector<PrefEntry> PreferencesStore::entries() const {
    std::vector<PrefEntry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) list.push_back({key, value});
    return list;
}

bool PreferencesStore::hasUnsavedChanges() const { return !dirty_.empty() || wipeOnSave_; }

bool PreferencesStore::save() {
    if (!hasUnsavedChanges()) return true;
    if (file_.empty()) {
        dirty_.clear();
        wipeOnSave_ = false;
        return true;
    }

    if (db_ && db_->fileHasMoved()) {
        // Writing on would go to a file nobody will ever open again.
        log::error("preferences: the store " + quoted(file_) +
                   " was removed or replaced while the game ran; writing every value to a new store there");
        db_.reset();
    }
    if (!db_) {
        if (!connect()) {
            log::error("preferences: could not save to " + quoted(file_) + "; the changes stay in memory and the next save tries again");
            return false;
        }
        // The file may be new or another one than before: write every value, not only the changed ones.
        for (const auto& [key, value] : values_) dirty_.insert(key);
    }

    try {
        writeChanges();
    } catch (const SqliteError& e) {
        db_->rollbackQuietly();
        // A connection that failed mid-write may hold locks or stale pages; the next save opens afresh.
        db_.reset();
        log::error("preferences: could not save to " + quoted(file_) + " (" + e.what() + "); the file keeps its last saved state, " +
                   std::to_string(dirty_.size()) + (dirty_.size() == 1 ? " changed key stays" : " changed keys stay") +
                  " in memory and the next save tries again");
        return false;
    }
    dirty_.clear();
    wipeOnSave_ = false;
    return true;
}

void PreferencesStore::writeChanges() {
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is written.
    db_->exec("BEGIN IMMEDIATE");
    {
        // The statements must be gone before COMMIT or a ROLLBACK on the error path.
        if (wipeOnSave_) db_->exec(store_schema::kDeleteAllSql);
        SqliteStatement upsert = db_->prepare(store_schema::kUpsertSql);
        SqliteStatement erase = db_->prepare(store_schema::kDeleteSql);
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            if (it != values_.end()) {
                store_schema::put(upsert, key, it->second);
            } else {
                erase.bind(1, std::string_view(key));
                erase.step();
                erase.reset();
            }
        }
    }
    db_->exec("COMMIT");
}

bool PreferencesStore::connect() {
    std::error_code ec;
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::error("preferences: could not create the folder " + quoted(folder) + " for the store (" + ec.message() + ")");
        return false;
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto status = std::filesystem::status(file_, ec);
        const bool existed = std::filesystem::exists(status);
        if (existed && !std::filesystem::is_regular_file(status)) {
            log::error("preferences: the store " + quoted(file_) + " is not a file (a folder or device is in its place)");
            return false;
        }
        try {
            SqliteConnection db(file_);
            store_schema::prepare(db);
            auto onBadRow = [this](const std::string& key, const std::string& problem) {
                log::error("preferences: in " + quoted(file_) + ", the key '" + key + "' has " + problem +
                           "; it is skipped and left in the file");
            };
            std::vector<PrefEntry> rows = store_schema::load(db, onBadRow);
            // Opening again after a failure: what the game set or removed meanwhile wins over the file.
            if (!wipeOnSave_) {
                for (PrefEntry& entry : rows) {
                    if (dirty_.contains(entry.key)) continue;
                    // Rows come in memcmp order, which is std::string's, so at open each one lands at the end.
                    values_.emplace_hint(values_.end(), std::move(entry.key), std::move(entry.value));
                }
            }
            db_ = std::move(db);
            return true;
        } catch (const SqliteError& e) {
            if (!existed || transient(e.code())) {
                log::error("preferences: could not open the store " + quoted(file_) + " (" + e.what() +
                           "); the file is left as it is, and its keys are read at the first save that can open it");
                return false;
            }
            std::filesystem::path aside = moveAside(file_, ec);
            if (ec) {
                log::error("preferences: the store " + quoted(file_) + " cannot be read (" + e.what() +
                           ") and could not be moved aside (" + ec.message() + "); it is left as it is");
                return false;
            }
            log::error("preferences: the store " + quoted(file_) + " cannot be read (" + e.what() + "); moved it to " +
                       quoted(aside) + ", where it is kept as it was, and a new store takes its place");
        }
    }
    return false;
}

}  // namespace zf
