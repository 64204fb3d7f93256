// The preference store: values survive reopening, DeleteAll erases them, a broken store file is
// set aside with its bytes intact and what it still held salvaged, and a store that is only
// unavailable (full disk, lock, read-only folder) keeps its file, shows its values and saves the
// changes made meanwhile once it can.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "FaultHarness.h"
#include "QuietLog.h"
#include "engine/Prefs.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Bytes that are not an SQLite database, long enough to hold a database header.
std::string Garbage(char seed) {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 31));
    return bytes;
}

class PrefsStore : public QuietLogTest {
protected:
    PrefsStore() { eng::Log::SetVerbose(true); }  // recoveries are reported as info lines

    kit::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_F(PrefsStore, ValuesSurviveReopeningAndVanishAfterDeleteAll) {
    const std::string text = "Ice \"Rub\" ' 얼음; DROP TABLE prefs;";
    {
        eng::Prefs prefs(file);
        EXPECT_TRUE(prefs.SetInt("Gold", 1234567));
        EXPECT_TRUE(prefs.SetFloat("BGM_Volume", 0.35f));
        EXPECT_TRUE(prefs.SetString("Name", text));
        EXPECT_TRUE(prefs.SetInt("Overwritten", 1));
        EXPECT_TRUE(prefs.SetInt("Overwritten", -2));
    }
    {
        eng::Prefs prefs(file);
        EXPECT_TRUE(prefs.HasKey("Gold"));
        EXPECT_EQ(prefs.GetInt("Gold"), 1234567);
        EXPECT_EQ(prefs.GetFloat("BGM_Volume"), 0.35f);
        EXPECT_EQ(prefs.GetString("Name"), text);
        EXPECT_EQ(prefs.GetInt("Overwritten"), -2);
        EXPECT_FALSE(prefs.HasKey("Missing"));
        EXPECT_EQ(prefs.GetInt("Missing", 9), 9);
        EXPECT_TRUE(prefs.DeleteAll());
    }
    eng::Prefs prefs(file);
    for (const char* key : {"Gold", "BGM_Volume", "Name", "Overwritten"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt("Gold", -1), -1);
    EXPECT_EQ(prefs.GetFloat("BGM_Volume", 1.0f), 1.0f);
    EXPECT_EQ(prefs.GetString("Name", "none"), "none");
    EXPECT_FALSE(eng::Log::Contains("could not"));
}

// A kill between two writes that belong together must not leave one of them on disk alone.
TEST_F(PrefsStore, ABatchReachesTheDiskWholeWhenItEnds) {
    eng::Prefs prefs(file);
    ASSERT_TRUE(prefs.SetInt("LEVEL", 4));
    {
        const eng::Prefs::Batch together(prefs);
        EXPECT_FALSE(prefs.SetInt("LEVEL", 5)) << "inside a batch nothing is on disk yet";
        EXPECT_FALSE(prefs.SetInt("GOLD", 700));
        EXPECT_EQ(prefs.GetInt("LEVEL"), 5) << "reads see the batch at once";
        const eng::Prefs disk(file);
        EXPECT_EQ(disk.GetInt("LEVEL"), 4);
        EXPECT_FALSE(disk.HasKey("GOLD"));
    }
    EXPECT_FALSE(prefs.HasPending());
    const eng::Prefs disk(file);
    EXPECT_EQ(disk.GetInt("LEVEL"), 5);
    EXPECT_EQ(disk.GetInt("GOLD"), 700);
}

TEST_F(PrefsStore, FileThatIsNotAStoreIsSetAsideAndAFreshStoreWorks) {
    const std::string garbage = Garbage('g');
    WriteBytes(file, garbage);
    {
        eng::Prefs prefs(file);
        ASSERT_TRUE(prefs.SetAsideFile().has_value());
        const std::filesystem::path aside = *prefs.SetAsideFile();
        EXPECT_NE(aside, file);
        EXPECT_EQ(aside.parent_path(), file.parent_path());
        EXPECT_TRUE(ReadBytes(aside) == garbage) << "the broken store keeps its bytes under its new name";
        EXPECT_TRUE(eng::Log::Contains("is unreadable"));
        EXPECT_TRUE(eng::Log::Contains(aside.string()));
        EXPECT_TRUE(prefs.SetInt("Level", 12));
    }
    eng::Prefs reopened(file);
    EXPECT_FALSE(reopened.SetAsideFile().has_value());
    EXPECT_EQ(reopened.GetInt("Level"), 12);
}

TEST_F(PrefsStore, StoresBrokenTwiceInARowAreBothKept) {
    const std::string first = Garbage('a');
    const std::string second = Garbage('b');
    WriteBytes(file, first);
    std::filesystem::path firstAside;
    {
        eng::Prefs prefs(file);
        ASSERT_TRUE(prefs.SetAsideFile().has_value());
        firstAside = *prefs.SetAsideFile();
    }
    std::filesystem::remove(file);
    WriteBytes(file, second);
    eng::Prefs prefs(file);
    ASSERT_TRUE(prefs.SetAsideFile().has_value());
    EXPECT_NE(*prefs.SetAsideFile(), firstAside);
    EXPECT_TRUE(ReadBytes(firstAside) == first) << "the first broken store is still there";
    EXPECT_TRUE(ReadBytes(*prefs.SetAsideFile()) == second);
}

TEST_F(PrefsStore, UnwritableLocationLogsAndKeepsValuesInMemory) {
    // A folder that cannot exist because a plain file holds its name: unwritable even for root.
    WriteBytes(folder / "blocker", "not a folder");
    const std::filesystem::path impossible = folder / "blocker" / "data" / "prefs.sqlite3";
    eng::Prefs prefs(impossible);
    EXPECT_TRUE(eng::Log::Contains("could not be opened"));
    EXPECT_FALSE(prefs.SetInt("Gold", 5)) << "the change is pending, not saved";
    EXPECT_EQ(prefs.GetInt("Gold"), 5);
    EXPECT_NE(prefs.Problem(), eng::Prefs::SaveProblem::None);
    EXPECT_EQ(ReadBytes(folder / "blocker"), "not a folder");
}

namespace fs = std::filesystem;

std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

void WriteProgress(const fs::path& file, int level) {
    eng::Prefs prefs(file);
    ASSERT_TRUE(prefs.SetInt("LEVEL", level));
    ASSERT_TRUE(prefs.SetInt("GOLD", 500));
}

// A store that was readable before the fault: its value is shown during it, the changes made
// meanwhile are pending and on the notice, and after it they are on disk with nothing set aside.
void ExpectKeptThroughFault(const fs::path& file, eng::Prefs& prefs, eng::Prefs::SaveProblem expected) {
    EXPECT_EQ(prefs.GetInt("LEVEL"), 37) << "progress read before the fault is shown";
    EXPECT_FALSE(prefs.SetInt("LEVEL", 38));
    EXPECT_FALSE(prefs.SetInt("LEVEL", 39));
    EXPECT_TRUE(prefs.HasPending());
    EXPECT_EQ(prefs.Problem(), expected);
    EXPECT_EQ(prefs.GetInt("LEVEL"), 39);
    EXPECT_TRUE(SetAsideFiles(file.parent_path()).empty()) << "an unavailable store is never set aside";
}

void ExpectSavedAfterFault(const fs::path& file, eng::Prefs& prefs) {
    prefs.Tick(1.0);
    EXPECT_TRUE(prefs.HasPending()) << "no retry before it is due";
    prefs.Tick(eng::Prefs::RETRY_SECONDS + 1.0);
    EXPECT_FALSE(prefs.HasPending());
    EXPECT_EQ(prefs.Problem(), eng::Prefs::SaveProblem::None);
    EXPECT_TRUE(eng::Log::Contains("saving again"));
    eng::Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("LEVEL"), 39) << "the newest value wins";
    EXPECT_EQ(reopened.GetInt("GOLD"), 500);
    EXPECT_TRUE(SetAsideFiles(file.parent_path()).empty());
}

TEST_F(PrefsStore, FullDiskKeepsTheStoreAndSavesOnceSpaceReturns) {
    fault::TinyDisk disk(folder / "disk");
    if (disk.skipReason.empty()) {
        const fs::path store = disk.Path() / "prefs.sqlite3";
        WriteProgress(store, 37);
        disk.Fill();
        {
            eng::Prefs starting(store);  // a start on the full disk
            EXPECT_EQ(starting.GetInt("LEVEL"), 37);
        }
        eng::Prefs prefs(store);
        ExpectKeptThroughFault(store, prefs, eng::Prefs::SaveProblem::DiskFull);
        disk.Free();
        ExpectSavedAfterFault(store, prefs);
        return;
    }
    // Without the rights to mount one, a file-size limit in a child process fills the disk.
    WriteProgress(file, 37);
    const int status = fault::InChild([this] {
        fault::FileSizeLimit full(1024);
        {
            eng::Prefs starting(file);
            EXPECT_EQ(starting.GetInt("LEVEL"), 37);
        }
        eng::Prefs prefs(file);
        ExpectKeptThroughFault(file, prefs, eng::Prefs::SaveProblem::DiskFull);
        full.Lift();
        ExpectSavedAfterFault(file, prefs);
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the child's failures are printed above (" << disk.skipReason << ")";
}

TEST_F(PrefsStore, StoreLockedByAnotherProcessIsReadAndWrittenAfterTheLockGoes) {
    WriteProgress(file, 37);
    fault::HeldLock lock(file);
    if (!lock.skipReason.empty()) GTEST_SKIP() << lock.skipReason;
    eng::Prefs prefs(file);
    ExpectKeptThroughFault(file, prefs, eng::Prefs::SaveProblem::InUse);
    lock.Release();
    ExpectSavedAfterFault(file, prefs);
}

// Saving an unchanged total must not touch the disk: while another program holds the store, the
// same value is still "saved", and a changed one is kept pending as before.
TEST_F(PrefsStore, AValueTheStoreAlreadyHoldsNeedsNoWrite) {
    WriteProgress(file, 37);
    fault::HeldLock lock(file);
    if (!lock.skipReason.empty()) GTEST_SKIP() << lock.skipReason;
    eng::Prefs prefs(file);
    EXPECT_TRUE(prefs.SetInt("LEVEL", 37));
    EXPECT_TRUE(prefs.SetInt("GOLD", 500));
    EXPECT_FALSE(prefs.HasPending());
    EXPECT_FALSE(prefs.SetFloat("GOLD", 500.0f)) << "the same number of another type is a change";
    EXPECT_FALSE(prefs.SetInt("GOLD", 500)) << "once a key is pending, setting it back must be written too";
    EXPECT_EQ(prefs.Problem(), eng::Prefs::SaveProblem::InUse);
    lock.Release();
    prefs.Tick(eng::Prefs::RETRY_SECONDS + 1.0);
    EXPECT_FALSE(prefs.HasPending());
    EXPECT_EQ(eng::Prefs(file).GetInt("GOLD"), 500);
}

TEST_F(PrefsStore, ReadOnlyFolderShowsTheProgressAndSavesOnceWritable) {
    const fs::path data = folder / "data";
    const fs::path store = data / "prefs.sqlite3";
    WriteProgress(store, 37);
    fault::ReadOnlyFolder readOnly(data);
    if (!readOnly.skipReason.empty()) GTEST_SKIP() << readOnly.skipReason;
    eng::Prefs prefs(store);
    EXPECT_TRUE(prefs.IsReadOnly());
    ExpectKeptThroughFault(store, prefs, eng::Prefs::SaveProblem::ReadOnly);
    readOnly.Writable();
    ExpectSavedAfterFault(store, prefs);
}

// Damage that still lets rows be read: the file is set aside, and what it held moves over.
TEST_F(PrefsStore, DamagedStoreIsSetAsideAndItsReadableRowsSalvaged) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"a bad free-page pointer in the header page",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(32);
             io.write("\x00\x00\xff\xff\x00\x00\x00\x01", 8);
         }},
        {"a prefs table of another layout",
         [](const fs::path& f) {
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL,"
                          " extra NOT NULL) WITHOUT ROWID;"
                          "INSERT INTO prefs VALUES('LEVEL', 1, 37, 0), ('GOLD', 1, 500, 0);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        WriteProgress(file, 37);
        c.damage(file);
        {
            eng::Prefs prefs(file);
            ASSERT_TRUE(prefs.SetAsideFile().has_value()) << c.what;
            EXPECT_TRUE(fs::exists(*prefs.SetAsideFile())) << c.what;
            EXPECT_EQ(prefs.GetInt("LEVEL"), 37) << c.what;
            EXPECT_TRUE(prefs.SetInt("LEVEL", 38)) << c.what << ": writes work in the fresh store";
        }
        eng::Prefs reopened(file);
        EXPECT_FALSE(reopened.SetAsideFile().has_value()) << c.what;
        EXPECT_EQ(reopened.GetInt("LEVEL"), 38) << c.what;
        EXPECT_EQ(reopened.GetInt("GOLD"), 500) << c.what << ": salvaged into the fresh store";
    }
}

TEST_F(PrefsStore, DeleteAllWhileUnsavedErasesTheStoreOnceItCanBeWritten) {
    WriteProgress(file, 37);
    {
        fault::HeldLock lock(file);
        if (!lock.skipReason.empty()) GTEST_SKIP() << lock.skipReason;
        eng::Prefs prefs(file);
        EXPECT_FALSE(prefs.DeleteAll());
        EXPECT_FALSE(prefs.SetInt("GOLD", 7));
        EXPECT_FALSE(prefs.HasKey("LEVEL"));
        lock.Release();
        EXPECT_TRUE(prefs.Retry());
    }
    eng::Prefs reopened(file);
    EXPECT_FALSE(reopened.HasKey("LEVEL"));
    EXPECT_EQ(reopened.GetInt("GOLD"), 7);
}

// A store found damaged only when saving resumes: the pending change goes into the fresh store
// together with what the damaged one still held.
TEST_F(PrefsStore, DamageFoundByARetryIsSetAsideWithThePendingChangesKept) {
    const fs::path data = folder / "data";
    const fs::path store = data / "prefs.sqlite3";
    WriteBytes(data, "a file where the folder should be");
    eng::Prefs prefs(store);
    EXPECT_FALSE(prefs.SetInt("LEVEL", 38));

    fs::remove(data);
    WriteProgress(store, 37);
    std::fstream io(store, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(32);
    io.write("\x00\x00\xff\xff\x00\x00\x00\x01", 8);  // a bad free-page pointer
    io.close();

    EXPECT_TRUE(prefs.Retry());
    ASSERT_TRUE(prefs.SetAsideFile().has_value());
    EXPECT_EQ(prefs.Problem(), eng::Prefs::SaveProblem::None);
    eng::Prefs reopened(store);
    EXPECT_FALSE(reopened.SetAsideFile().has_value());
    EXPECT_EQ(reopened.GetInt("LEVEL"), 38) << "the pending change wins";
    EXPECT_EQ(reopened.GetInt("GOLD"), 500) << "the rest is salvaged";
}

TEST_F(PrefsStore, ChangesStillUnsavedAtExitAreNamedInTheLog) {
    WriteProgress(file, 37);
    fault::HeldLock lock(file);
    if (!lock.skipReason.empty()) GTEST_SKIP() << lock.skipReason;
    {
        eng::Prefs prefs(file);
        EXPECT_FALSE(prefs.SetInt("LEVEL", 38));
    }
    EXPECT_TRUE(eng::Log::Contains("could not be saved before exit; lost changes: LEVEL"));
}

// A file from a newer format that SQLite reads but will not write: kept, shown, and every save it
// refuses is pending and on the notice instead of lost in silence.
TEST_F(PrefsStore, StoreThatReadsButRefusesWritesKeepsChangesPending) {
    WriteProgress(file, 37);
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(18);
    io.put('\x03');  // the file format's write version
    io.close();
    eng::Prefs prefs(file);
    ExpectKeptThroughFault(file, prefs, eng::Prefs::SaveProblem::ReadOnly);
    EXPECT_FALSE(prefs.SetAsideFile().has_value());
}

}  // namespace
