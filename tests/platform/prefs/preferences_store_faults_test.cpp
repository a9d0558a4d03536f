// Saves that fail below SQLite: every write, sync, truncate and open of one save fails in turn, once
// or for good, and the disk fills up. Whenever a save says it failed, the file is the old store and
// opens, and the values stay in memory for the next save, which then gets them to disk.
#include "platform/prefs/preferences_store.h"

#include "platform/prefs/sqlite_connection.h"
#include "tests/platform/prefs/faulty_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zf {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;
using Op = FaultyVfs::Op;

const std::vector<PrefEntry> kOld = {{"a", 1}, {"b", std::string("old")}};
const std::vector<PrefEntry> kNew = {{"a", 2}, {"b", std::string("new")}, {"c", 3.5f}};

void change(PreferencesStore& store) {
    store.setInt("a", 2);
    store.setString("b", "new");
    store.setFloat("c", 3.5f);
}

std::string integrity(const fs::path& file) {
    SqliteConnection db(file);
    SqliteStatement check = db.prepare("PRAGMA integrity_check");
    return check.step() ? check.columnText(0) : "no answer";
}

const char* name(Op op) {
    switch (op) {
        case Op::Open: return "open";
        case Op::Write: return "write";
        case Op::Sync: return "sync";
        case Op::Truncate: return "truncate";
    }
    return "?";
}

// One store with the old values on disk and the new ones set in memory, not yet saved.
struct Rig {
    test::TempDir dir;
    fs::path file = dir / "progress.db";
    std::optional<PreferencesStore> store;

    Rig() {
        {
            PreferencesStore first(file);
            first.setInt("a", 1);
            first.setString("b", "old");
            if (!first.save()) throw std::runtime_error("could not write the old store");
        }
        store.emplace(file);
        change(*store);
    }

    // After a save that reported failure: the file holds the old store and the memory the new values,
    // and a save without faults gets them to disk.
    void expectOldOnDiskThenSaved(const std::string& what) {
        EXPECT_EQ(PreferencesStore(file).entries(), kOld) << what;
        EXPECT_EQ(integrity(file), "ok") << what;
        EXPECT_EQ(store->entries(), kNew) << what;
        EXPECT_TRUE(store->hasUnsavedChanges()) << what;
        EXPECT_TRUE(store->save()) << what;
        EXPECT_EQ(PreferencesStore(file).entries(), kNew) << what;
    }
};

TEST(PreferencesStoreFaults, EveryFailingFileOperationOfASaveLeavesTheOldStore) {
    FaultyVfs vfs;
    // How many of each operation one save does.
    int perSave[FaultyVfs::kOps] = {};
    {
        Rig rig;
        vfs.arm(Op::Write, 0, false);
        ASSERT_TRUE(rig.store->save());
        for (int op = 0; op < FaultyVfs::kOps; ++op) perSave[op] = vfs.count(static_cast<Op>(op));
        vfs.disarm();
    }
    ASSERT_GT(perSave[static_cast<int>(Op::Write)], 0);
    ASSERT_GT(perSave[static_cast<int>(Op::Sync)], 0);

    int failedSaves = 0, cases = 0;
    for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Truncate}) {
        for (bool forGood : {false, true}) {
            for (int n = 1; n <= perSave[static_cast<int>(op)]; ++n) {
                const std::string what = std::string(name(op)) + " #" + std::to_string(n) + (forGood ? " for good" : " once");
                SCOPED_TRACE(what);
                ++cases;
                Rig rig;
                test::LogCapture log;
                vfs.arm(op, n, forGood);
                const bool saved = rig.store->save();
                const int hits = vfs.failures();
                vfs.disarm();
                EXPECT_GT(hits, 0) << "the fault was never reached";
                if (saved) {
                    // SQLite may survive a fault (a failed sync of a journal it then deletes): then the
                    // save must really be on disk.
                    EXPECT_EQ(PreferencesStore(rig.file).entries(), kNew);
                    EXPECT_EQ(integrity(rig.file), "ok");
                    continue;
                }
                ++failedSaves;
                EXPECT_EQ(log.errors().size(), 1u) << "a failed save is said once";
                rig.expectOldOnDiskThenSaved(what);
            }
        }
    }
    EXPECT_GT(failedSaves, cases / 2) << "most faults must make the save fail";
    RecordProperty("fault_cases", cases);
    RecordProperty("failed_saves", failedSaves);
}

TEST(PreferencesStoreFaults, AFullDiskFailsTheSaveAndKeepsEverything) {
    FaultyVfs vfs;
    Rig rig;
    test::LogCapture log;
    vfs.fillDisk();
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(rig.store->save());
    vfs.disarm();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("full"), std::string::npos) << log.errors()[0];
    rig.expectOldOnDiskThenSaved("disk full");
}

TEST(PreferencesStoreFaults, AStoreThatCannotBeOpenedAtStartIsReadAtTheFirstSaveThatCan) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    {
        PreferencesStore first(file);
        first.setInt("kept", 7);
        ASSERT_TRUE(first.save());
    }
    FaultyVfs vfs;
    vfs.arm(Op::Open, 1, true);
    test::LogCapture log;
    PreferencesStore store(file);
    store.setInt("new", 1);
    EXPECT_FALSE(store.save());
    vfs.disarm();
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.getInt("kept"), 7) << "nothing of the file is lost";
    EXPECT_EQ(PreferencesStore(file).entries(), (std::vector<PrefEntry>{{"kept", 7}, {"new", 1}}));
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace zf
