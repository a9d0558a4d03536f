/*
 * Checks where each kind of device keeps its files: a phone in the storage folder it is handed, a
 * desktop in the folders its environment gives. An explicit folder takes the place of either.
 */
#include "platform/device/device_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace zf {
namespace {

using testing::HasSubstr;

TEST(DevicePaths, APhoneKeepsEverythingInItsInternalStorage) {
    const Paths paths = phonePaths("/data/user/0/app/files", std::nullopt);
    EXPECT_EQ(paths.dataDir().string(), "/data/user/0/app/files");
    EXPECT_EQ(paths.configDir(), paths.dataDir());
    EXPECT_EQ(paths.progressFile().string(), "/data/user/0/app/files/progress.db");
    // With an override the storage folder is not needed, so null is accepted here.
    EXPECT_EQ(phonePaths(nullptr, "/tmp/run").dataDir().string(), "/tmp/run") << "--data-dir wins";
}

TEST(DevicePaths, APhoneWithoutStorageRefusesRatherThanWritingElsewhere) {
    // Null, empty and relative folders are all refused; the third argument comes back in brackets
    // as the reason.
    for (const char* storage : {static_cast<const char*>(nullptr), "", "files"}) {
        SCOPED_TRACE(storage ? storage : "null");
        try {
            phonePaths(storage, std::nullopt, "no activity yet");
            ADD_FAILURE() << "gave folders";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("internal storage is not available"));
            EXPECT_THAT(e.what(), HasSubstr("(no activity yet)"));
        }
    }
}

TEST(DevicePaths, TheDesktopUsesItsEnvironment) {
    EXPECT_EQ(devicePaths("/tmp/x").progressFile(), "/tmp/x/progress.db");
    // The real folder differs between machines, so it is compared with what Paths finds.
    EXPECT_EQ(devicePaths().dataDir(), Paths::fromEnvironment().dataDir());
}

}  // namespace
}  // namespace zf
