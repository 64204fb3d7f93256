// Claiming the data folder: one copy of the game per folder, and a folder that cannot serve is an
// error naming it, except a read-only one that still has progress to show.
#include "app/FolderLock.h"

#include <gtest/gtest.h>

#include "FaultHarness.h"
#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/Log.h"

namespace {

TEST(FolderLock, UnusableFoldersAreErrorsThatNameThem) {
    TempFolder temp;
    temp.Write("plain", "a file");
    struct Case {
        std::filesystem::path folder;
        const char* fragment;
    };
    // The first path exists but is a plain file. The second has that file as its parent, so
    // creating the folder must fail part way along the path.
    const Case cases[] = {
        {temp / "plain", "is a file, not a folder"},
        {temp / "plain" / "below", "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        const FolderLock lock(c.folder);
        // The wording is matched by fragment, so the rest of the message may change as long as the
        // reason and the full path stay in it.
        EXPECT_NE(lock.Error().find(c.fragment), std::string::npos) << lock.Error();
        EXPECT_NE(lock.Error().find(c.folder.string()), std::string::npos) << lock.Error();
    }
}

TEST(FolderLock, ASecondCopyIsRefusedUntilTheFirstLetsGo) {
    TempFolder temp;
    const auto folder = temp / "new" / "data";
    {
        const FolderLock first(folder);
        ASSERT_EQ(first.Error(), "");
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "created on the way";
        // Taken while `first` is still in scope, so the claim must hold even between two locks
        // inside one process.
        const FolderLock second(folder);
        EXPECT_NE(second.Error().find("another copy of the game"), std::string::npos) << second.Error();
    }
    // Both locks are destroyed by now. This also shows that the refused attempt left nothing
    // behind that blocks a later claim.
    const FolderLock later(folder);
    EXPECT_EQ(later.Error(), "");
    EXPECT_FALSE(later.ReadOnly());
}

TEST(FolderLock, ReadOnlyFolderServesOnlyWhenItHoldsProgress) {
    const QuietLog quiet;
    TempFolder temp;
    const auto empty = temp / "empty";
    const auto kept = temp / "kept";
    std::filesystem::create_directories(empty);
    // Written before the folder turns read-only. An empty file is enough here, so its presence
    // counts and not its content.
    temp.Write("kept/prefs.sqlite3", "");
    fault::ReadOnlyFolder emptyReadOnly(empty);
    fault::ReadOnlyFolder keptReadOnly(kept);
    // The expectations below rest on writes really being refused, so the test is skipped when the
    // harness gives a reason.
    if (!emptyReadOnly.skipReason.empty()) GTEST_SKIP() << emptyReadOnly.skipReason;
    const FolderLock nothing(empty);
    EXPECT_NE(nothing.Error().find("cannot be written"), std::string::npos) << nothing.Error();
    EXPECT_NE(nothing.Error().find("holds no progress"), std::string::npos) << nothing.Error();
    const FolderLock progress(kept);
    EXPECT_EQ(progress.Error(), "");
    EXPECT_TRUE(progress.ReadOnly());
}

}  // namespace
