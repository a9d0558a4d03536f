// What the store does with text that is not UTF-8, with other processes saving to the same file,
// and with a data folder it cannot write.
#include "platform/prefs/preferences_store.h"

#include "platform/prefs/sqlite_connection.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace zf {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

// Each line ends with its own newline, so an empty list gives an empty string and a failed check
// prints one message per row.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(PreferencesStoreText, KeysAndStringsThatAreNotUtf8AreRefusedAndNothingChanges) {
    TempDir dir;
    PreferencesStore store(dir / "progress.db");
    // The two bytes 0xc3 0xa9 are one well-formed UTF-8 character. Saving first clears the unsaved
    // flag, so a refused call further down that still sets it will show.
    store.setString("name", "caf\xc3\xa9");
    ASSERT_TRUE(store.save());

    struct Case {
        const char* what;
        std::function<void(PreferencesStore&)> set;
    };
    // The byte 0xe9 announces two more bytes that never come, and 0xc3 announces one. 0xc0 0xaf
    // spells the slash 0x2f in two bytes where one is enough, and 0xed 0xa0 0x80 would decode to
    // U+D800. In the keys, 0xff and 0xfe never occur in UTF-8, and 0x80 can only continue a
    // character.
    const std::vector<Case> cases = {
        {"a Latin-1 byte in a value", [](PreferencesStore& s) { s.setString("name", "caf\xe9"); }},
        {"a cut sequence at the end", [](PreferencesStore& s) { s.setString("name", "caf\xc3"); }},
        {"an overlong slash", [](PreferencesStore& s) { s.setString("name", "\xc0\xaf"); }},
        {"a surrogate", [](PreferencesStore& s) { s.setString("name", "\xed\xa0\x80"); }},
        {"a key with a stray byte (int)", [](PreferencesStore& s) { s.setInt("k\xff", 1); }},
        {"a key with a stray byte (float)", [](PreferencesStore& s) { s.setFloat("k\x80", 1.0f); }},
        {"a key with a stray byte (raise)", [](PreferencesStore& s) { s.raiseInt("k\xfe", 1); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one below belongs to this case's call
        // alone.
        LogCapture log;
        c.set(store);
        EXPECT_EQ(log.errors().size(), 1u) << c.what << "\n" << joined(log.errors());
        EXPECT_FALSE(store.hasUnsavedChanges()) << c.what;
    }
    // All cases share one store, so comparing the whole list also catches a refused key that
    // slipped in beside the old entry.
    EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{"name", std::string("caf\xc3\xa9")}}));
    EXPECT_EQ(PreferencesStore(dir / "progress.db").getString("name"), "caf\xc3\xa9");
}

TEST(PreferencesStoreText, RowsWithBlobKeysOrBytesThatAreNotUtf8AreSkippedAndKept) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    { PreferencesStore(file).save(); }
    {
        // The store in the block above has created the table and closed its connection by now.
        // Plain SQL is used because the setters refuse such text.
        SqliteConnection db(file);
        // SQLite does not check the bytes when it casts a BLOB to TEXT, so the second insert
        // really stores the letter k followed by 0xff as a text key.
        db.exec("INSERT INTO prefs VALUES('good', 'string', 'ok');"
                "INSERT INTO prefs VALUES(x'6b6579', 'int', 1);"            // key "key" as a BLOB
                "INSERT INTO prefs VALUES(CAST(x'6bff' AS TEXT), 'int', 2);"  // a key with a stray byte
                "INSERT INTO prefs VALUES('latin1', 'string', CAST(x'636166e9' AS TEXT));"
                "INSERT INTO prefs VALUES('blob type', x'696e74', 3)");
    }
    // Rows are read while the store is being opened, so the capture has to start first.
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{"good", std::string("ok")}}));
    const std::string errors = joined(log.errors());
    // Five rows went in and one is usable, which leaves one error for each of the other four.
    EXPECT_EQ(log.errors().size(), 4u) << errors;
    EXPECT_NE(errors.find("'key' has a key that is not text"), std::string::npos) << errors;
    // The doubled backslash means that the message shows the bad byte as the four characters \xff,
    // not as the raw byte.
    EXPECT_NE(errors.find("'k\\xff' has a key that is not valid UTF-8"), std::string::npos) << errors;
    EXPECT_NE(errors.find("'latin1' has type string but a value that is not valid UTF-8"), std::string::npos) << errors;
    EXPECT_NE(errors.find("'blob type' has a type that is not text"), std::string::npos) << errors;

    store.setInt("new", 1);
    ASSERT_TRUE(store.save());
    SqliteConnection db(file);
    SqliteStatement count = db.prepare("SELECT count(*) FROM prefs");
    ASSERT_TRUE(count.step());
    // Five inserted rows plus "new" make 6. A save that rewrote the table from memory would leave
    // only "good" and "new", which is 2.
    EXPECT_EQ(count.columnInt(0), 6) << "unreadable rows stay in the file";
}

// ---- two games on one data folder -----------------------------------------------------------------

TEST(PreferencesStoreSharing, ABestScoreNeverGoesBackBecauseOfAStaleCopy) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore first(file);   // both start with no best score
    // Both stores must be open before either saves, otherwise the second would load the first
    // one's score and there would be no stale copy to test.
    PreferencesStore second(file);

    second.raiseInt("bestScore", 80);
    ASSERT_TRUE(second.save());
    first.raiseInt("bestScore", 50);  // beats the 0 it loaded, not the 80 on disk
    // The raise is settled against the file and not against the loaded copy: the larger of 80 and
    // 50 stays, and the save still counts as a success.
    ASSERT_TRUE(first.save());
    EXPECT_EQ(PreferencesStore(file).getInt("bestScore"), 80);
    EXPECT_EQ(first.getInt("bestScore"), 80) << "the larger value on disk is read back";
    EXPECT_FALSE(first.hasUnsavedChanges());

    first.raiseInt("bestScore", 95);
    ASSERT_TRUE(first.save());
    EXPECT_EQ(PreferencesStore(file).getInt("bestScore"), 95);
    // 10 is below the 95 already held, so nothing is queued for the next save.
    first.raiseInt("bestScore", 10);
    EXPECT_EQ(first.getInt("bestScore"), 95) << "a smaller value is no change";
    EXPECT_FALSE(first.hasUnsavedChanges());

    // A plain set is a plain set: it may lower the value on purpose.
    second.setInt("bestScore", 5);
    // The file holds 95 by now, although this store last saw 80. The 5 replaces it without any
    // comparison.
    ASSERT_TRUE(second.save());
    EXPECT_EQ(PreferencesStore(file).getInt("bestScore"), 5);
}

TEST(PreferencesStoreSharing, AdditionsOfTwoGamesAreAllKept) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        PreferencesStore setup(file);
        setup.setInt("coins", 0);
        // 0.5 plus 2.0 from each game gives 4.5. Binary floats hold all of these exactly, so the
        // check further down can use plain equality.
        setup.setFloat("gems", 0.5f);
        ASSERT_TRUE(setup.save());
    }
    PreferencesStore first(file);  // both load 0 coins
    PreferencesStore second(file);
    // Both games add before either saves. The two additions of 50 also have to pile up to 100
    // within one game between saves.
    for (PreferencesStore* game : {&first, &second}) {
        game->addInt("coins", 50);
        game->addInt("coins", 50);
        game->addFloat("gems", 2.0f);
    }
    EXPECT_EQ(first.getInt("coins"), 100) << "each game sees its own credits at once";
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    // The first save took the file from 0 to 100, and this one adds its own 100 to that. Writing
    // the copy in memory would have left 100.
    EXPECT_EQ(second.getInt("coins"), 200) << "the other game's credits are read back";
    // The additions must be forgotten once they are saved. If this save applied them again, the
    // file would hold 300.
    ASSERT_TRUE(first.save()) << "nothing more to add";
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.getInt("coins"), 200) << "2 x 50 from each game";
    EXPECT_EQ(reopened.getFloat("gems"), 4.5f);

    // Later additions go onto what is on disk then, and saturate at the 32-bit limit.
    first.addInt("coins", 1);
    ASSERT_TRUE(first.save());
    // This store added its 1 without having read the other game's 100, yet the result is 200 + 1
    // because the sum starts from the file.
    EXPECT_EQ(PreferencesStore(file).getInt("coins"), 201);
    second.addInt("coins", std::numeric_limits<std::int32_t>::max());
    // 201 plus the largest 32-bit value does not fit, so the sum stops at the limit instead of
    // wrapping to a negative number.
    ASSERT_TRUE(second.save());
    EXPECT_EQ(PreferencesStore(file).getInt("coins"), std::numeric_limits<std::int32_t>::max());

    // A set since the last save is meant as it is: the additions after it are this game's own.
    first.setInt("creeper", 0);
    // Adding 3 after setting 0 makes a plain value of 3, no longer an amount to add to the file.
    first.addInt("creeper", 3);
    second.addInt("creeper", 7);
    // The second game saves first, so the file holds 7 when the first game's value arrives. The
    // result is 3, not 10.
    ASSERT_TRUE(second.save());
    ASSERT_TRUE(first.save());
    EXPECT_EQ(PreferencesStore(file).getInt("creeper"), 3);
}

TEST(PreferencesStoreSharing, AnAdditionThatFailsToSaveIsAddedOnceAtTheNextSave) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore first(file);
    first.setInt("coins", 10);
    ASSERT_TRUE(first.save());
    PreferencesStore third(file);  // loads 10
    {
        auto other = std::make_unique<SqliteConnection>(file);
        // The exclusive transaction keeps other connections from writing, so the save below fails.
        // Closing the connection at the end of the block rolls it back and frees the file.
        other->exec("BEGIN EXCLUSIVE");
        LogCapture log;
        third.addInt("coins", 5);
        EXPECT_FALSE(third.save());
    }
    // The file changes between the failed save and its retry: 10 + 1 + 5 = 16. A retry that wrote
    // the 15 held in memory would lose the 1.
    first.addInt("coins", 1);
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(third.save());
    // The second call has nothing left to add. Counting the 5 again would give 21.
    ASSERT_TRUE(third.save());
    EXPECT_EQ(PreferencesStore(file).getInt("coins"), 16);
    EXPECT_EQ(third.getInt("coins"), 16);
}

TEST(PreferencesStoreSharing, ASaveWritesOnlyItsOwnChangesAndReadsTheOthersOnReconnect) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    PreferencesStore first(file);
    first.setString("level1cleared", "true");
    ASSERT_TRUE(first.save());
    PreferencesStore second(file);
    second.setString("level2cleared", "true");
    ASSERT_TRUE(second.save());

    // The first game's connection fails once (the file is locked), then reconnects.
    {
        auto other = std::make_unique<SqliteConnection>(file);
        other->exec("BEGIN EXCLUSIVE");
        LogCapture log;
        first.setInt("creeper", 3);
        EXPECT_FALSE(first.save());
    }
    ASSERT_TRUE(first.save());
    // This store loaded its data before the key existed and never set it, so the value can only
    // have come from the file.
    EXPECT_EQ(first.getString("level2cleared"), "true") << "the other game's save is read back";
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.getString("level1cleared"), "true");
    EXPECT_EQ(reopened.getString("level2cleared"), "true");
    EXPECT_EQ(reopened.getInt("creeper"), 3);
}

// ---- a data folder that cannot hold the store ------------------------------------------------------

TEST(PreferencesStoreFolders, AnUnwritableDataFolderKeepsProgressInMemoryAndSaysSoOnce) {
    struct Case {
        const char* what;
        std::function<fs::path(const TempDir&)> make;  // returns the store's path
        // False where only permission bits stand in the way, because those do not stop root.
        bool asRootToo;
    };
    const std::vector<Case> cases = {
        {"a file where the data folder should be",
         [](const TempDir& d) {
             // With a regular file in that place, the folder can be neither created nor entered.
             // The temporary stream closes at the end of the statement, so the file is complete
             // before the path is returned.
             std::ofstream(d / "data") << "not a folder";
             return d / "data" / "progress.db";
         },
         true},
        {"a folder where the store should be",
         [](const TempDir& d) {
             fs::create_directories(d / "progress.db");
             return d / "progress.db";
         },
         true},
        {"a read-only data folder",
         [](const TempDir& d) {
             fs::create_directories(d / "ro");
             // Read and execute rights let the folder be listed and entered, but no file can be
             // created in it.
             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return d / "ro" / "progress.db";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skips this one case only, so the others still run as root.
        if (!c.asRootToo && geteuid() == 0) continue;  // root writes anyway
        TempDir dir;
        const fs::path file = c.make(dir);
        LogCapture log;
        PreferencesStore store(file);
        store.setString("level1cleared", "true");
        // The capture covers the opening and all five saves, and one error line is allowed for the
        // lot. A store that is saved again and again must not fill the log.
        for (int pass = 0; pass < 5; ++pass) EXPECT_FALSE(store.save());
        EXPECT_EQ(store.getString("level1cleared"), "true") << "progress is kept in memory";
        ASSERT_EQ(log.errors().size(), 1u) << joined(log.errors());
        EXPECT_NE(log.errors()[0].find(file.parent_path().string()), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find("kept in memory"), std::string::npos) << log.errors()[0];
        EXPECT_FALSE(store.lastError().empty());
        // Gives the owner back the rights that the read-only case took away. In the other cases
        // the parent is a regular file or the temporary folder itself, where adding them does no
        // harm.
        fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace zf
