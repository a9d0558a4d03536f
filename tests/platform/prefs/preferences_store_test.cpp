/*
 * Checks that a preferences store returns exactly what was put in, and that neither bad files,
 * failed saves nor a killed process cost saved data. The usual path is to make a file in a
 * temporary folder, open a store on it, then change, lock or damage something. A second store or a
 * plain SQLite connection on the same file then shows what really reached the disk. Error lines
 * are part of the contract, so a capture object has to be alive before the step whose messages are
 * counted. Blocks and temporaries close connections at chosen points, because an open one can hold
 * a lock that changes the next step.
 */
#include "platform/prefs/preferences_store.h"

#include "platform/core/log.h"
#include "platform/prefs/sqlite_connection.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Collects the error lines logged while it lives.
class ErrorCapture {
public:
    // The listener keeps a pointer to this object, so the object must stay at one address for as
    // long as it is registered.
    ErrorCapture()
        : id_(log::addListener([this](log::Level level, std::string_view line) {
              // Other levels are dropped. The line arrives as a view, so its text is copied here
              // to outlast the call.
              if (level == log::Level::Error) lines_.emplace_back(line);
          })) {}
    // Without this, the next log line would be delivered to a destroyed object.
    ~ErrorCapture() { log::removeListener(id_); }
    // A copy would remove the same listener id a second time, while the listener would still fill
    // only the first object. Deleting the copy operations also leaves the class without a move.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string joined() const {
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all;
    }

private:
    // Declared before id_, because members are initialised in that order and the list must exist
    // before the listener that fills it is registered.
    std::vector<std::string> lines_;
    int id_;
};

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held, or creates it. The bytes are flushed when the stream closes on
// return, so a store may be opened straight afterwards.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The copies a broken store was moved to, beside it.
std::vector<fs::path> brokenCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    // With progress.db the prefix is "progress.db.broken-", so neither the live store nor a
    // scratch file beside it is counted.
    const std::string prefix = file.filename().string() + ".broken-";
    for (const auto& item : fs::directory_iterator(file.parent_path()))
        if (item.path().filename().string().starts_with(prefix)) copies.push_back(item.path());
    return copies;
}

// Reads only the first row of the answer, which is "ok" for a sound database and otherwise the
// first problem SQLite found. The connection is closed again on return.
std::string quickCheck(const fs::path& file) {
    SqliteConnection db(file);
    SqliteStatement check = db.prepare("PRAGMA quick_check");
    return check.step() ? check.columnText(0) : "no answer";
}

// Bit equality for floats: -0.0 and 0.0 are different values to keep.
bool sameBits(const PrefValue& a, const PrefValue& b) {
    // Values of different types are never equal. Leaving here also makes the std::get below valid,
    // since both then hold the same alternative.
    if (a.index() != b.index()) return false;
    // The == operator calls -0.0 and 0.0 equal although their sign bits differ, so floats are
    // compared as 32-bit patterns.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// The value holds one type at a time, so at most one of the three tests matches and the entry goes
// through the setter of its own type.
void set(PreferencesStore& store, const PrefEntry& entry) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) store.setInt(entry.key, *i);
    if (const auto* f = std::get_if<float>(&entry.value)) store.setFloat(entry.key, *f);
    if (const auto* s = std::get_if<std::string>(&entry.value)) store.setString(entry.key, *s);
}

// ---- typed values ---------------------------------------------------------------------------------

TEST(PreferencesStoreValues, EveryKindOfValueSurvivesSaveAndReopen) {
    // 0.1f has no exact binary form, so a value rounded on its way through the file would show.
    // The strings with a NUL are given a length, 3 and 12, because a plain literal would stop at
    // the NUL. The key with a quote would end an SQL string early if it were pasted into a
    // statement.
    const std::vector<PrefEntry> cases = {
        {"int zero", std::int32_t{0}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int minus one", std::int32_t{-1}},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float minus infinity", -std::numeric_limits<float>::infinity()},
        {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"string empty", std::string()},
        {"string unicode", std::string("Zombi\xC3\xA9 \xE2\x9C\x93")},
        {"string with NUL", std::string("a\0b", 3)},
        {"string long", std::string(100'000, 'x')},
        {"", std::string("the empty key")},
        {"Level", std::int32_t{1}},
        {"level", std::int32_t{2}},
        {"quote'; DROP TABLE prefs; --", std::int32_t{3}},
        {std::string("key\0with NUL", 12), std::int32_t{4}},
    };
    TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        PreferencesStore store(file);
        for (const auto& entry : cases) set(store, entry);
        ASSERT_TRUE(store.save());
    }
    // Starts after the writing store has closed, so only messages from reopening count.
    ErrorCapture errors;
    PreferencesStore reopened(file);
    EXPECT_TRUE(errors.lines().empty()) << errors.joined();

    std::vector<PrefEntry> expected = cases;
    // entries() is expected in ascending key order, so the list is sorted the same way: the empty
    // key comes first, and "Level" comes before "level".
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    const std::vector<PrefEntry> got = reopened.entries();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("key '" + expected[i].key + "'");
        EXPECT_EQ(got[i].key, expected[i].key);
        EXPECT_TRUE(sameBits(got[i].value, expected[i].value));
    }
}

// What each typed read gives for one key, with the default fallbacks and with chosen ones.
struct ReadCase {
    std::string key;
    std::int32_t asInt;
    float asFloat;
    std::string asString;
    std::int32_t asIntWithFallback;
    float asFloatWithFallback;
    std::string asStringWithFallback;
};

// Every key is asked for through all three getters. A getter answers only for its own type and
// converts nothing, so the float 2.5 read as an int gives the fallback, not 2.
TEST(PreferencesStoreValues, AbsentKeysAndOtherTypesReadAsTheFallback) {
    const std::vector<ReadCase> cases = {
        {"int", 7, 0.0f, "", 7, 9.5f, "dflt"},
        {"float", 0, 2.5f, "", -5, 2.5f, "dflt"},
        {"string", 0, 0.0f, "12", -5, 9.5f, "12"},
        {"missing", 0, 0.0f, "", -5, 9.5f, "dflt"},
        {"INT", 0, 0.0f, "", -5, 9.5f, "dflt"},  // keys are case-sensitive
    };
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore store(file);
    store.setInt("int", 7);
    store.setFloat("float", 2.5f);
    store.setString("string", "12");  // a string of digits is still not an int
    ASSERT_TRUE(store.save());
    const PreferencesStore reopened(file);

    // The cast gives both pointers the same type. Without it one would be const and the other not,
    // and the braced list would not compile.
    for (const PreferencesStore* s : {static_cast<const PreferencesStore*>(&store), &reopened}) {
        SCOPED_TRACE(s == &store ? "before reopen" : "after reopen");
        for (const auto& c : cases) {
            SCOPED_TRACE("key " + c.key);
            EXPECT_EQ(s->getInt(c.key), c.asInt);
            EXPECT_EQ(s->getFloat(c.key), c.asFloat);
            EXPECT_EQ(s->getString(c.key), c.asString);
            EXPECT_EQ(s->getInt(c.key, -5), c.asIntWithFallback);
            EXPECT_EQ(s->getFloat(c.key, 9.5f), c.asFloatWithFallback);
            EXPECT_EQ(s->getString(c.key, "dflt"), c.asStringWithFallback);
            EXPECT_EQ(s->hasKey(c.key), c.key == "int" || c.key == "float" || c.key == "string");
        }
    }
}

TEST(PreferencesStoreValues, SettingAnotherTypeReplacesTheValue) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore store(file);
    store.setInt("k", 1);
    // Saved as an int first, so the next save has to replace an existing row of another type and
    // not just add one.
    ASSERT_TRUE(store.save());
    store.setString("k", "one");
    // The fallback of -1 shows that the old int is gone, not hidden behind the string.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "one");
    ASSERT_TRUE(store.save());

    PreferencesStore reopened(file);
    // Exactly one entry may come back. A leftover row for the old type would make two.
    ASSERT_EQ(reopened.entries(), (std::vector<PrefEntry>{{"k", std::string("one")}}));
    reopened.setFloat("k", 1.5f);
    ASSERT_TRUE(reopened.save());
    EXPECT_EQ(PreferencesStore(file).entries(), (std::vector<PrefEntry>{{"k", 1.5f}}));
}

TEST(PreferencesStoreValues, ChangesAreVisibleAtOnceBeforeAnySave) {
    TempDir dir;
    // The stores are created as temporaries and handed over to the vector, so the checks also run
    // on stores that no longer live where they were built.
    std::vector<std::pair<std::string, PreferencesStore>> stores;
    stores.emplace_back("in memory", PreferencesStore());
    stores.emplace_back("file", PreferencesStore(dir / "progress.db"));
    for (auto& [name, store] : stores) {
        SCOPED_TRACE(name);
        store.setInt("i", 3);
        store.setFloat("f", 0.25f);
        store.setString("s", "text");
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(store.getInt("i"), 3);
        EXPECT_EQ(store.getFloat("f"), 0.25f);
        EXPECT_EQ(store.getString("s"), "text");
        store.setInt("i", 4);
        EXPECT_EQ(store.getInt("i"), 4);
        // A store without a file has nothing to write, yet save() succeeds and clears the unsaved
        // flag in the same way.
        EXPECT_TRUE(store.save());
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_EQ(store.getInt("i"), 4);
    }
    // SQLite keeps this journal beside the database while it is changing it. One left here would
    // mean that a save had not finished its transaction.
    EXPECT_FALSE(fs::exists(dir / "progress.db-journal"));
}

TEST(PreferencesStoreValues, RemovedKeysStayRemovedAfterReopen) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        PreferencesStore store(file);
        for (const char* key : {"a", "b", "c"}) store.setInt(key, 1);
        // The keys must be in the file before one is removed, otherwise the next save would have
        // no row to delete.
        ASSERT_TRUE(store.save());
        store.removeKey("b");
        // Removing a key that does not exist is allowed and does not make the next save fail.
        store.removeKey("never there");
        EXPECT_FALSE(store.hasKey("b"));
        ASSERT_TRUE(store.save());
    }
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{"a", 1}, {"c", 1}}));
        // The wipe and the new key go into one save. The wipe has to act on the file first, or it
        // would take "after" with it.
        store.removeAll();
        store.setString("after", "wipe");
        EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{"after", std::string("wipe")}}));
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(PreferencesStore(file).entries(), (std::vector<PrefEntry>{{"after", std::string("wipe")}}));
}

TEST(PreferencesStoreValues, NaNIsRefusedWithAnError) {
    PreferencesStore store;
    store.setFloat("f", 1.0f);
    ASSERT_TRUE(store.save());
    ErrorCapture errors;
    // SQLite stores a NaN as NULL, so it could not be read back as a float. The call is refused
    // and the old 1.0 stays.
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("f"), 1.0f);
    // A refused value must not mark the store as changed either.
    EXPECT_FALSE(store.hasUnsavedChanges());
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("'f'"), std::string::npos) << errors.joined();
}

// ---- saving nothing ------------------------------------------------------------------------------

// How a store came to have nothing to save.
struct CleanCase {
    const char* name;
    // Runs on a reopened store that already holds i = 1, f = 0.0 and s = "same".
    std::function<void(PreferencesStore&)> touch;
};

TEST(PreferencesStoreSave, NothingChangedTouchesNeitherSqliteNorTheFile) {
    const std::vector<CleanCase> cases = {
        {"just opened", [](PreferencesStore&) {}},
        {"just saved", [](PreferencesStore& s) {
             s.setInt("n", 5);
             s.save();
         }},
        {"set to the values already held",
         [](PreferencesStore& s) {
             // These repeat what the file already holds, so the setters have to compare with the
             // current value before they mark a change.
             s.setInt("i", 1);
             s.setFloat("f", 0.0f);
             s.setString("s", "same");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.db";
        {
            PreferencesStore first(file);
            first.setInt("i", 1);
            first.setFloat("f", 0.0f);
            first.setString("s", "same");
            ASSERT_TRUE(first.save());
        }
        PreferencesStore store(file);
        // Must come before the lock is taken, because the "just saved" case does a real save in
        // here.
        c.touch(store);
        EXPECT_FALSE(store.hasUnsavedChanges());

        // Another connection holds the write lock: any SQLite work in save() would fail with "busy".
        SqliteConnection other(file);
        other.exec("BEGIN EXCLUSIVE");
        // Size and time are taken after touch(), whose own save may have changed the file.
        const auto sizeBefore = fs::file_size(file);
        const auto timeBefore = fs::last_write_time(file);
        {
            ErrorCapture errors;
            EXPECT_TRUE(store.save());
            EXPECT_TRUE(errors.lines().empty()) << errors.joined();
        }
        EXPECT_EQ(fs::file_size(file), sizeBefore);
        EXPECT_EQ(fs::last_write_time(file), timeBefore);

        // The lock does bite a real change, and -0.0 over 0.0 is one.
        store.setFloat("f", -0.0f);
        {
            ErrorCapture errors;
            EXPECT_FALSE(store.save());
        }
        other.exec("ROLLBACK");
        // The failed save kept its change, so the same call goes through once the lock is gone.
        EXPECT_TRUE(store.save());
    }
}

// ---- broken files ---------------------------------------------------------------------------------

// A file in the store's place that cannot be read as a store; make() builds its bytes using a scratch path.
struct BrokenCase {
    const char* name;
    std::function<std::string(const fs::path& scratch)> make;
};

// With 400 keys the values alone take 400 x 100 = 40,000 bytes, so half the file or a few
// overwritten pages still leave plenty of damaged data. The bytes are read while the store is
// still open, so they are those of the finished save.
std::string validStoreBytes(const fs::path& scratch, int keys) {
    PreferencesStore store(scratch);
    for (int i = 0; i < keys; ++i) store.setString("key " + std::to_string(i), std::string(100, 'v'));
    store.save();
    return readFile(scratch);
}

std::string sqliteBytes(const fs::path& scratch, const char* sql) {
    {
        // The inner block closes the connection before the bytes are read. The scratch file may
        // already be a database, in which case the SQL is applied on top of it.
        SqliteConnection db(scratch);
        db.exec(sql);
    }
    return readFile(scratch);
}

TEST(PreferencesStoreBroken, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // An SQLite header is 100 bytes long, so the first four cases, with 1, 9, 99 and 16 bytes, all
    // fall short of it. The later ones are long enough but fail on their contents.
    const std::vector<BrokenCase> cases = {
        // SQLite takes a file shorter than its header for an empty database, and the first save
        // would write a new store over the player's bytes.
        {"a single byte", [](const fs::path&) { return std::string("Z"); }},
        {"a few bytes", [](const fs::path&) { return std::string("not a db\n"); }},
        {"a header's worth of text", [](const fs::path&) { return std::string(99, 'x'); }},
        {"a database's first bytes only", [](const fs::path&) { return std::string("SQLite format 3\0", 16); }},
        {"text, not a database",
         [](const fs::path&) {
             std::string text;
             // 200 lines of 23 bytes make 4,600 bytes, well past the header, so the length alone
             // does not give this file away.
             for (int i = 0; i < 200; ++i) text += "this is not a database\n";
             return text;
         }},
        {"truncated to half",
         [](const fs::path& scratch) {
             std::string bytes = validStoreBytes(scratch, 400);
             // The header at the front survives, but the pages it counts on in the second half are
             // gone.
             return bytes.substr(0, bytes.size() / 2);
         }},
        {"pages overwritten",
         [](const fs::path& scratch) {
             std::string bytes = validStoreBytes(scratch, 400);
             // Starts at 4096 so that the header stays intact, and overwrites bytes 4096 to 12287.
             // The file still looks like a database until the pages behind its start are read.
             for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             return bytes;
         }},
        {"another program's database",
         [](const fs::path& scratch) { return sqliteBytes(scratch, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)"); }},
        {"prefs table of another shape",
         [](const fs::path& scratch) { return sqliteBytes(scratch, "CREATE TABLE prefs(k, v); PRAGMA user_version = 1"); }},
        {"a newer store version",
         [](const fs::path& scratch) {
             // Makes an ordinary store first and then raises its version number, so the number is
             // the only thing that differs from a good file.
             validStoreBytes(scratch, 3);
             return sqliteBytes(scratch, "PRAGMA user_version = 2");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.db";
        // The scratch file lies in the same folder but under another name, so it is not mistaken
        // for a copy of the broken store.
        const std::string original = c.make(dir / "scratch.db");
        writeFile(file, original);

        ErrorCapture errors;
        // Opening alone moves the file aside. No save is needed for that.
        PreferencesStore store(file);
        EXPECT_TRUE(store.entries().empty());
        const std::vector<fs::path> copies = brokenCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFile(copies[0]), original) << "the broken file must be kept as it was";
        // One line has to name both the store's path and the copy's path, so that a reader of the
        // log can find the old data.
        ASSERT_EQ(errors.lines().size(), 1u) << errors.joined();
        const std::string& line = errors.lines()[0];
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(copies[0].string()), std::string::npos) << line;

        // The empty store works, and its saves make a fresh file in the old one's place.
        store.setInt("fresh", 1);
        ASSERT_TRUE(store.save());
        // A second capture, because the first already holds the message about the broken file.
        ErrorCapture reopenErrors;
        EXPECT_EQ(PreferencesStore(file).getInt("fresh"), 1);
        EXPECT_TRUE(reopenErrors.lines().empty()) << reopenErrors.joined();
    }
}

TEST(PreferencesStoreBroken, EachBrokenFileGetsItsOwnCopy) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    for (const char* text : {"first broken file", "second broken file", "third broken file"}) {
        // The 600 extra bytes take every text past the length of an SQLite header. The previous
        // round's file was moved aside, so this write does not touch its copy.
        writeFile(file, std::string(text) + std::string(600, '!'));
        PreferencesStore store(file);
    }
    std::vector<std::string> kept;
    // 17 characters are the whole of "first broken file" but one short of "second broken file",
    // which is why the expected text ends in "fil".
    for (const auto& copy : brokenCopies(file)) kept.push_back(readFile(copy).substr(0, 17));
    // A folder is listed in no particular order, so the texts are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken fil", "third broken file"}));
}

TEST(PreferencesStoreBroken, BadRowsAreSkippedAndLeftInTheFile) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    { PreferencesStore(file).save(); }
    {
        SqliteConnection db(file);
        // The first row is good and the other five are not: 'five' is no number, 5000000000 is
        // above the int limit of 2147483647, 1e300 is above the float limit of about 3.4e38, 12 is
        // a number where text is due, and 'colour' is not one of the three types.
        db.exec("INSERT INTO prefs VALUES('good', 'int', 5);"
                "INSERT INTO prefs VALUES('text as int', 'int', 'five');"
                "INSERT INTO prefs VALUES('too wide', 'int', 5000000000);"
                "INSERT INTO prefs VALUES('huge float', 'float', 1e300);"
                "INSERT INTO prefs VALUES('number as string', 'string', 12);"
                "INSERT INTO prefs VALUES('odd type', 'colour', 'red')");
    }
    ErrorCapture errors;
    PreferencesStore store(file);
    EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{"good", 5}}));
    EXPECT_EQ(errors.lines().size(), 5u) << errors.joined();
    for (const char* key : {"text as int", "too wide", "huge float", "number as string", "odd type"}) {
        EXPECT_NE(errors.joined().find(std::string("'") + key + "'"), std::string::npos) << key;
        EXPECT_FALSE(store.hasKey(key));
    }
    // Bad rows alone do not make the file a broken one, so it must not be moved aside.
    EXPECT_TRUE(brokenCopies(file).empty());

    store.setInt("new", 1);
    ASSERT_TRUE(store.save());
    SqliteConnection db(file);
    SqliteStatement count = db.prepare("SELECT count(*) FROM prefs");
    ASSERT_TRUE(count.step());
    // Six inserted rows plus "new" make 7.
    EXPECT_EQ(count.columnInt(0), 7) << "the unreadable rows must still be in the file";
    // A statement stopped on a row keeps its read lock, which would block the store's next save.
    // The reset ends the read and lets the same statement run again below.
    count.reset();

    // Only forgetting everything on purpose takes them out.
    store.removeAll();
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt(0), 0);
}

TEST(PreferencesStoreBroken, AnEmptyFileIsANewStore) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    // A file of zero bytes holds nothing to lose, so it is taken as a new store. A file of even
    // one byte is moved aside instead.
    writeFile(file, "");
    // Lives to the end of the test, so opening, saving and reopening all have to be silent.
    ErrorCapture errors;
    PreferencesStore store(file);
    store.setInt("a", 1);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(PreferencesStore(file).getInt("a"), 1);
    EXPECT_TRUE(errors.lines().empty()) << errors.joined();
    EXPECT_TRUE(brokenCopies(file).empty());
}

TEST(PreferencesStoreBroken, AFolderInTheStoresPlaceIsLeftAloneAndSavesFail) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    // Something that is not a file must be neither renamed nor deleted. The two checks at the end
    // cover both.
    fs::create_directory(file);
    ErrorCapture errors;
    PreferencesStore store(file);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find(file.string()), std::string::npos) << errors.joined();
    store.setInt("a", 1);
    // The store goes on working from memory although it has no file to write to.
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(brokenCopies(file).empty());
}

TEST(PreferencesStoreBroken, AStoreLockedAtOpenIsLeftAloneAndReadOnceFree) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        PreferencesStore first(file);
        first.setInt("old", 1);
        ASSERT_TRUE(first.save());
    }
    // Held by pointer so that the lock can be dropped in the middle of the test: destroying the
    // connection rolls its transaction back.
    auto other = std::make_unique<SqliteConnection>(file);
    other->exec("BEGIN EXCLUSIVE");
    ErrorCapture errors;
    PreferencesStore store(file);
    EXPECT_EQ(errors.lines().size(), 1u) << errors.joined();
    EXPECT_TRUE(brokenCopies(file).empty()) << "a busy store is not a broken one";
    store.setInt("new", 2);
    // The file has not been read yet, so its contents are still unknown to the store. The change
    // stays pending.
    EXPECT_FALSE(store.save());
    other.reset();

    // This save has to read the file as well as write to it: "old" comes in from the disk and
    // "new" goes out.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.getInt("old"), 1) << "once readable, the file's keys are back";
    EXPECT_EQ(PreferencesStore(file).entries(), (std::vector<PrefEntry>{{"new", 2}, {"old", 1}}));
}

TEST(PreferencesStoreFolders, AMissingFolderIsCreated) {
    TempDir dir;
    // Two levels are missing, so the whole chain of folders has to be made, not just the last one.
    const fs::path file = dir / "share" / "zombiefps" / "progress.db";
    PreferencesStore store(file);
    store.setInt("a", 1);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(fs::is_regular_file(file));
}

// ---- failing saves --------------------------------------------------------------------------------

// A fault that makes the next save really fail, even for root (whom chmod does not stop).
struct SaveFault {
    const char* name;
    // Breaks the store at `file` and returns what undoes it.
    std::function<std::function<void()>(const fs::path& file)> inject;
    // Where the last saved state can be read while the store's own place is broken or after the undo.
    std::function<fs::path(const fs::path& file)> savedState;
};

TEST(PreferencesStoreSave, AFailedSaveKeepsTheChangesAndTheOldFile) {
    const std::vector<SaveFault> faults = {
        {"disk full (file size limit, which binds root too)",
         [](const fs::path& file) -> std::function<void()> {
             // The undo function runs after this one has returned, so it carries the old limit and
             // signal handler as copies.
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             // Past the limit write() fails with EFBIG; ignoring SIGXFSZ keeps the process alive to see it.
             auto oldHandler = signal(SIGXFSZ, SIG_IGN);
             rlimit tight = old;
             // Leaves room for 16 KiB of growth, far less than the 256 KiB value that the save has
             // to write. Only the soft limit is lowered, so it can be raised again afterwards.
             tight.rlim_cur = fs::file_size(file) + 16 * 1024;
             setrlimit(RLIMIT_FSIZE, &tight);
             return [old, oldHandler] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 signal(SIGXFSZ, oldHandler);
             };
         },
         [](const fs::path& file) { return file; }},
        {"locked by another writer",
         [](const fs::path& file) -> std::function<void()> {
             // std::function needs a callable that can be copied, which rules out capturing a
             // unique_ptr. The shared pointer keeps the connection, and with it the lock, alive
             // until the undo.
             auto other = std::make_shared<SqliteConnection>(file);
             other->exec("BEGIN EXCLUSIVE");
             return [other] { other->exec("ROLLBACK"); };
         },
         [](const fs::path& file) { return file; }},
        {"file moved away and a folder put in its place",
         [](const fs::path& file) -> std::function<void()> {
             fs::rename(file, file.string() + ".moved");
             fs::create_directory(file);
             // Takes away the empty folder but does not bring the old file back, so the next save
             // finds nothing in the store's place.
             return [file] { fs::remove(file); };
         },
         [](const fs::path& file) { return fs::path(file.string() + ".moved"); }},
    };
    const std::string big(256 * 1024, 'z');
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        const fs::path file = dir / "progress.db";
        PreferencesStore store(file);
        store.setInt("kept", 1);
        store.setString("s", "old");
        ASSERT_TRUE(store.save());
        // One saved key changes and one new key is added, so a save that got only part of the way
        // would show as a mix of old and new.
        store.setString("s", "new");
        store.setString("big", big);

        // Comes after the setters, so that the fault can only hit save().
        std::function<void()> undo = fault.inject(file);
        {
            ErrorCapture errors;
            EXPECT_FALSE(store.save());
            EXPECT_FALSE(errors.lines().empty());
            EXPECT_NE(errors.joined().find(file.string()), std::string::npos) << errors.joined();
        }
        // Has to run before the saved state is read, because the lock would keep the second store
        // out as well.
        undo();
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(store.getString("s"), "new");
        {
            ErrorCapture errors;
            PreferencesStore saved(fault.savedState(file));
            EXPECT_TRUE(errors.lines().empty()) << errors.joined();
            EXPECT_EQ(saved.getString("s"), "old");
            EXPECT_EQ(saved.getInt("kept"), 1);
            EXPECT_FALSE(saved.hasKey("big"));
        }

        // The next save retries and brings the file up to date, unchanged keys included.
        ASSERT_TRUE(store.save());
        // "kept" has not changed since the first save. In the moved-file case it can be here only
        // if the retry wrote the whole store and not just the pending changes.
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.getString("s"), "new");
        EXPECT_EQ(reopened.getString("big"), big);
        EXPECT_EQ(reopened.getInt("kept"), 1);
    }
}

TEST(PreferencesStoreSave, AFileDeletedWhileRunningIsWrittenAnewInFull) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore store(file);
    store.setInt("saved before", 1);
    ASSERT_TRUE(store.save());
    // On POSIX systems an open file lives on without a name after it is removed. Writes through
    // the old connection could appear to work and then vanish with it, so save() has to notice
    // that the path is gone.
    fs::remove(file);
    store.setInt("changed after", 2);
    {
        ErrorCapture errors;
        ASSERT_TRUE(store.save());
        // The save succeeds, but the loss of the file is still reported.
        EXPECT_NE(errors.joined().find("removed"), std::string::npos) << errors.joined();
    }
    EXPECT_EQ(PreferencesStore(file).entries(), (std::vector<PrefEntry>{{"changed after", 2}, {"saved before", 1}}));
}

// ---- crashes --------------------------------------------------------------------------------------

// Runs in a forked child until killed: every save writes a == b == the next number.
[[noreturn]] void saveForever(const fs::path& file) {
    alarm(30);  // a child whose parent failed to kill it must not outlive the test run
    // Opened in the child, after the fork, because an SQLite connection must not be carried across
    // one.
    PreferencesStore store(file);
    // Goes on from the number in the file, so the values keep rising from round to round. In the
    // first round the key is absent and reads as 0, so counting starts at 1.
    for (std::int32_t i = store.getInt("a") + 1;; ++i) {
        store.setInt("a", i);
        // Both keys change before the one save, so a file in which they differ would show that a
        // save was applied in part.
        store.setInt("b", i);
        store.save();
    }
}

TEST(PreferencesStoreCrash, AKillDuringSavesLeavesTheOldOrTheNewState) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    const unsigned seed = std::random_device{}();
    // The seed is printed with a failure so that the same delays can be used again, although the
    // exact moment of a kill still depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 40 milliseconds, so a kill may land before the store is open, while the file is being
    // created or in the middle of a later save.
    std::uniform_int_distribution<int> delayMicros(0, 40'000);

    // The highest number found on disk so far. It carries over from round to round, so no round
    // may fall back behind an earlier one.
    std::int32_t last = 0;
    int hotJournals = 0;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::fflush(nullptr);  // the child must not flush the parent's buffered output again
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child never comes back from this call, so it never runs the parent's checks below.
        if (child == 0) saveForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        // SIGKILL cannot be caught, so no destructor or SQLite cleanup runs in the child.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone. Its file locks go with it, so they cannot disturb
        // the store opened below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child stopped by its own alarm ends with another signal, and one that crashed or
        // returned is told apart here too.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        // Has to be looked at before a store is opened, because opening rolls the journal back and
        // removes it.
        if (fs::exists(file.string() + "-journal")) ++hotJournals;

        ErrorCapture errors;
        {
            PreferencesStore store(file);
            EXPECT_TRUE(errors.lines().empty()) << errors.joined();
            EXPECT_EQ(store.getInt("a"), store.getInt("b"));
            // Equal is allowed, because a kill may come before the child has finished a single
            // save.
            EXPECT_GE(store.getInt("a"), last) << "a committed save was lost";
            last = store.getInt("a");
        }
        EXPECT_TRUE(brokenCopies(file).empty());
        // Two equal numbers do not prove that the rest of the file is sound, so SQLite checks its
        // structure too.
        EXPECT_EQ(quickCheck(file), "ok");
    }
    // If every kill came before the first save, all the checks above would pass on 0 and prove
    // nothing.
    EXPECT_GT(last, 0) << "no save ever completed, so no kill was tested against a saved state";
    RecordProperty("saves_completed", last);
    RecordProperty("kills_leaving_a_journal", hotJournals);
    std::printf("[          ] %d saves completed; %d of %d kills left a journal to roll back\n", last, hotJournals, kRounds);
}

}  // namespace
}  // namespace zf
