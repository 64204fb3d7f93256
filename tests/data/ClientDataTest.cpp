/*
 * Checks the tutorial flags: one line of nine fields joined by "=", held in memory and stored in
 * Data.txt. Most tests point a component at a temporary folder, read or set flags, and compare
 * both the entries in memory and the exact bytes on disk. They pin down when the file is created,
 * left alone, rewritten or moved aside, and that a failed write keeps the old line on disk and the
 * new flag in memory. The world tests cover how the folder is chosen, how waiting routines are
 * released and how failed writes are retried.
 */
#include "data/ClientData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "QuietLog.h"
#include "TempFolder.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

// The whole file as it is first created: nine zero fields and a line end.
constexpr const char* FRESH = "0=0=0=0=0=0=0=0=0\n";

// Joins the entries with commas, not "=", so a list from memory is not mistaken for the file's own
// text.
std::string Flags(const ClientData& c) {
    std::string out;
    for (int n = 0; n < ClientData::ClientDataCount; ++n) out += (n ? "," : "") + c.GetClientData(n);
    return out;
}

// A flags component on its own, pointed at a temporary folder.
class ClientDataTest : public QuietLogTest {
protected:
    void SetUp() override { flags.SetFolder(folder.Path()); }
    std::filesystem::path File() const { return folder / "Data.txt"; }

    TempFolder folder;
    ClientData flags;
};

TEST_F(ClientDataTest, ReadingRepairsOrCreatesTheFile) {
    struct Case {
        const char* what;
        std::optional<std::string> content;  // none: no file
        bool answer;
        const char* entries;
        std::string fileAfter;
    };
    // The answer is false when there was no file or an empty one, and a fresh line is then written
    // at once. Any other content here answers true and stays on disk byte for byte, even a bare
    // line end. In memory the entries are brought to nine: an eighth-field line gains a "0" and a
    // tenth field is ignored.
    const std::vector<Case> cases{
        {"no file", std::nullopt, false, "0,0,0,0,0,0,0,0,0", FRESH},
        {"empty file", "", false, "0,0,0,0,0,0,0,0,0", FRESH},
        {"nine fields", "1=1=0=0=0=0=0=0=0\n", true, "1,1,0,0,0,0,0,0,0", "1=1=0=0=0=0=0=0=0\n"},
        {"eight fields keep all they hold", "1=1=1=1=1=1=1=1\n", true, "1,1,1,1,1,1,1,1,0", "1=1=1=1=1=1=1=1\n"},
        {"ten fields", "1=0=1=0=1=0=1=0=1=1\n", true, "1,0,1,0,1,0,1,0,1", "1=0=1=0=1=0=1=0=1=1\n"},
        {"only a line end", "\n", true, "0,0,0,0,0,0,0,0,0", "\n"},
        {"windows line end, later lines ignored", "0=0=1=0=0=0=0=0=1\r\nnoise\n", true, "0,0,1,0,0,0,0,0,1",
         "0=0=1=0=0=0=0=0=1\r\nnoise\n"},
        {"odd content stays as read", "1=x=0=0=0=0=0=0=0", true, "1,x,0,0,0,0,0,0,0", "1=x=0=0=0=0=0=0=0"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(File());
        if (c.content) folder.Write("Data.txt", *c.content);
        ClientData fresh;
        fresh.SetFolder(folder.Path());
        // This reports whether reading has happened, not what it found: it is false before the
        // read and true after it, even when the answer was that no file existed.
        EXPECT_FALSE(fresh.IsCreateClientData()) << c.what;
        EXPECT_EQ(fresh.IsExistClientData(), c.answer) << c.what;
        EXPECT_TRUE(fresh.IsCreateClientData()) << c.what;
        EXPECT_EQ(Flags(fresh), c.entries) << c.what;
        EXPECT_EQ(TempFolder::Read(File()), c.fileAfter) << c.what << ": repairs wait for the next write";
    }
    // The fixture's own component has not read anything in this test, so it must not show flags
    // from the files above. Index 9 is one past the last flag and gives empty text.
    EXPECT_NE(flags.GetClientData(1), "1");
    EXPECT_EQ(flags.GetClientData(9), "");
}

TEST_F(ClientDataTest, SettingAFlagRewritesTheWholeLineWithNineFields) {
    struct Case {
        std::optional<std::string> before;
        int flag;
        const char* after;
    };
    // The second case starts with eight fields, and setting flag 8 supplies the ninth. The third
    // starts with ten, and the surplus field disappears because the line is rebuilt from the nine
    // entries.
    const Case cases[] = {
        {std::nullopt, 5, "0=0=0=0=0=1=0=0=0\n"},
        {"1=1=1=1=1=1=1=1\n", 8, "1=1=1=1=1=1=1=1=1\n"},
        {"1=0=0=0=0=0=0=0=0=1\n", 2, "1=0=1=0=0=0=0=0=0\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(File());
        if (c.before) folder.Write("Data.txt", *c.before);
        ClientData fresh;
        fresh.SetFolder(folder.Path());
        fresh.IsExistClientData();
        fresh.SetClientData(c.flag, true);
        EXPECT_EQ(TempFolder::Read(File()), c.after);
        EXPECT_EQ(fresh.GetClientData(c.flag), "1");
    }
}

TEST_F(ClientDataTest, SettingBeforeReadingKeepsTheStoredFlags) {
    folder.Write("Data.txt", "1=1=1=0=0=0=0=0=0\n");
    // Nothing has been read yet. Writing from the untouched entries would wipe the three stored
    // flags, so setting has to take in the file first.
    flags.SetClientData(7, true);
    EXPECT_EQ(TempFolder::Read(File()), "1=1=1=0=0=0=0=1=0\n");
}

// A folder prepared so that no hint or gift opens: a later start reads every flag set, and a
// folder that cannot take the file says so.
TEST_F(ClientDataTest, AllSeenIsReadBackAsEveryFlagSet) {
    folder.Write("Data.txt", "1=0=0=0=0=0=0=0=0\n");
    // Static, so no component needs to exist. It replaces the line already there, and the flags
    // are read only afterwards.
    ASSERT_TRUE(ClientData::WriteAllSeen(folder.Path()));
    EXPECT_TRUE(flags.IsExistClientData());
    EXPECT_EQ(Flags(flags), "1,1,1,1,1,1,1,1,1");
    // A regular file cannot serve as the folder, so the write fails and the caller is told by the
    // return value.
    folder.Write("a-file", "");
    EXPECT_FALSE(ClientData::WriteAllSeen(folder / "a-file"));
}

TEST_F(ClientDataTest, AWriteThatDiesBeforeTheRenameLeavesTheOldLine) {
    folder.Write("Data.txt", "1=0=0=0=0=0=0=0=0\n");
    flags.IsExistClientData();
    // As if the process died after staging half of the new text.
    flags.writeFile = [](const std::filesystem::path& file, std::string_view) {
        std::ofstream(eng::AtomicFile::TempOf(file)) << "1=0=1";
        return false;
    };
    flags.SetClientData(2, true);
    EXPECT_EQ(TempFolder::Read(File()), "1=0=0=0=0=0=0=0=0\n");
    EXPECT_EQ(flags.GetClientData(2), "1") << "the game goes on with the flag set";
    EXPECT_TRUE(eng::Log::Contains("tutorial flags not saved"));

    // The next start reads the old line and the next write replaces the leftover staging file.
    ClientData restarted;
    // A separate component has the normal write function, as a new start would, and knows only
    // what is on disk. Flag 2 is therefore clear again.
    restarted.SetFolder(folder.Path());
    EXPECT_TRUE(restarted.IsExistClientData());
    EXPECT_EQ(Flags(restarted), "1,0,0,0,0,0,0,0,0");
    restarted.SetClientData(3, true);
    EXPECT_EQ(TempFolder::Read(File()), "1=0=0=1=0=0=0=0=0\n");
    EXPECT_FALSE(std::filesystem::exists(eng::AtomicFile::TempOf(File())));
}

TEST_F(ClientDataTest, AFileSystemRefusalIsLoggedNotThrown) {
    // A folder where the file should be: it is never replaced.
    folder.Write("Data.txt/keep", "x");
    // The write is refused outright and leaves neither a changed folder nor a staging file behind.
    // Moving the folder aside is part of reading the flags, not of writing a file.
    EXPECT_FALSE(eng::AtomicFile::Write(File(), "0=0=0=0=0=0=0=0=0\n"));
    EXPECT_TRUE(eng::Log::Contains("it is a folder, not a regular file"));
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(eng::AtomicFile::TempOf(File())));

    EXPECT_FALSE(flags.IsExistClientData());
    flags.SetClientData(0, true);
    EXPECT_EQ(flags.GetClientData(0), "1");
}

// Finds what was moved aside by the start of its name, so the checks do not depend on what follows
// "Data.txt.broken-".
std::vector<std::filesystem::path> SetAside(const TempFolder& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().rfind("Data.txt.broken-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// A file that cannot be read, or is not flag text at all, is kept aside and a fresh one begins.
TEST_F(ClientDataTest, UnusableFilesAreSetAsideAndReplacedWithAFreshOne) {
    struct Case {
        const char* what;
        std::string content;  // written to "Data.txt/keep" when `folderInstead`
        bool folderInstead;
    };
    // The binary case passes its length explicitly, because a string built from the bare literal
    // would end at the first zero byte and look like a short but valid line.
    const Case cases[] = {
        {"a folder where the file should be", "x", true},
        {"a 10 MB single field", std::string(10 * 1024 * 1024, '1'), false},
        {"a line just over the bound", std::string(ClientData::MAX_LINE_BYTES + 1, '0') + "\n", false},
        {"binary bytes", std::string("1=1=\0\x01=0=0=0=0=0=0\n", 20), false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder and log, so the single file set aside and the
        // message about it must come from this case.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        eng::Log::ClearRecent();
        folder.Write(c.folderInstead ? "Data.txt/keep" : "Data.txt", c.content);
        ClientData fresh;
        fresh.SetFolder(folder.Path());
        EXPECT_FALSE(fresh.IsExistClientData()) << c.what;
        EXPECT_EQ(Flags(fresh), "0,0,0,0,0,0,0,0,0") << c.what;
        // Unlike a line with too few fields, unusable content is replaced during the read itself,
        // without waiting for a flag to be set.
        EXPECT_EQ(TempFolder::Read(File()), FRESH) << c.what;
        const auto aside = SetAside(folder);
        ASSERT_EQ(aside.size(), 1u) << c.what;
        // When a folder was moved, its content is still inside it under "keep"; otherwise the
        // moved file is the content.
        const auto kept = c.folderInstead ? aside[0] / "keep" : aside[0];
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, 10 MB
        // each in one case.
        EXPECT_TRUE(TempFolder::Read(kept) == c.content) << c.what << ": the old content is kept whole";
        EXPECT_TRUE(eng::Log::Contains("moved it to")) << c.what;
    }
    // A line at the bound is still a line: its odd content is kept as read.
    std::filesystem::remove_all(folder.Path());
    // "1=" and the filler add up to exactly MAX_LINE_BYTES, with no line end. Together with the
    // case one byte over, this fixes the bound as inclusive.
    folder.Write("Data.txt", "1=" + std::string(ClientData::MAX_LINE_BYTES - 2, 'x'));
    ClientData fresh;
    fresh.SetFolder(folder.Path());
    EXPECT_TRUE(fresh.IsExistClientData());
    EXPECT_EQ(fresh.GetClientData(0), "1");
}

TEST(ClientDataPath, PlatformRules) {
    using P = ClientData::Platform;
    struct Case {
        P platform;
        const char* folder;
        const char* path;
    };
    // On iOS the last folder name is replaced by "Documents": "/var/app/Library/" loses its slash
    // and "Library", giving "/var/app/Documents/Data.txt". On Android the last name is dropped and
    // nothing replaces it, so a lone "files" leaves just "Data.txt". On the desktop the folder is
    // used whole. A slash at the end must not count as an empty last name.
    const Case cases[] = {
        {P::IOS, "/var/mobile/Containers/Data/Application/AB12/Documents",
         "/var/mobile/Containers/Data/Application/AB12/Documents/Data.txt"},
        {P::IOS, "/var/app/Library/", "/var/app/Documents/Data.txt"},
        {P::IOS, "/x", "/Documents/Data.txt"},
        {P::Android, "/storage/emulated/0/Android/data/com.icerub/files",
         "/storage/emulated/0/Android/data/com.icerub/Data.txt"},
        {P::Android, "/data/user/0/com.icerub/files/", "/data/user/0/com.icerub/Data.txt"},
        {P::Android, "files", "Data.txt"},
        {P::Desktop, "/home/player/.local/share/icerub", "/home/player/.local/share/icerub/Data.txt"},
        {P::Desktop, "/home/player/saves/", "/home/player/saves/Data.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientData::PathForPlatform(c.platform, c.folder, "Data.txt"), c.path) << c.folder;
}

// Sets done once the wait inside SetCreateClientData ends. Both references must outlive the
// routine, so the test keeps them in its own scope.
eng::Task<> AwaitFlags(ClientData& flags, bool& done) {
    co_await flags.SetCreateClientData();
    done = true;
}

TEST(ClientDataWorld, FollowsThePlayersFolderAndReleasesWaitersOnceRead) {
    const QuietLog quiet;
    TempFolder folder;
    eng::WorldOptions options;
    // No data folder has been set here, so the component takes the folder that holds the
    // preferences file.
    options.prefsFile = folder / "prefs.sqlite3";
    eng::World world(options);
    eng::Object& holder = world.CreateObject("GameManager");
    ClientData& flags = holder.AddComponent<ClientData>();
    EXPECT_EQ(ClientData::gClientData, &flags);
    EXPECT_EQ(flags.Folder(), folder.Path());

    bool done = false;
    // The first Step leaves the routine waiting, because nothing has read the flags.
    // IsExistClientData does the read, and the next Step lets the routine finish.
    world.GetRoutines().Start(holder, AwaitFlags(flags, done));
    world.Step(0.016f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(flags.IsExistClientData());
    world.Step(0.016f);
    EXPECT_TRUE(done);
    EXPECT_EQ(TempFolder::Read(folder / "Data.txt"), FRESH);

    holder.Destroy();
    world.Step(0.016f);
    EXPECT_EQ(ClientData::gClientData, nullptr);
}

TEST(ClientDataWorld, TheAppsFolderWinsAndWithoutAnyFolderFlagsStayInMemory) {
    const QuietLog quiet;
    TempFolder chosen;
    // The setting is static and is picked up by components added later, so it comes before the
    // world is built.
    ClientData::SetDataFolder(chosen.Path());
    {
        eng::World world;
        ClientData& flags = world.CreateObject("GameManager").AddComponent<ClientData>();
        EXPECT_EQ(flags.Folder(), chosen.Path());
    }
    // An empty path withdraws the choice. It also keeps this test's folder from reaching later
    // tests through the static setting.
    ClientData::SetDataFolder({});
    eng::World world;
    ClientData& flags = world.CreateObject("GameManager").AddComponent<ClientData>();
    EXPECT_TRUE(flags.Folder().empty());
    // With no folder there is nothing to read or write, yet a flag can still be set and read back;
    // saving reports failure.
    EXPECT_FALSE(flags.IsExistClientData());
    flags.SetClientData(4, true);
    EXPECT_EQ(flags.GetClientData(4), "1");
    EXPECT_FALSE(flags.SaveClientData());
}

TEST(ClientDataWorld, AFailedWriteIsRetriedUntilItLands) {
    const QuietLog quiet;
    TempFolder folder;
    eng::World world;
    ClientData& flags = world.CreateObject("GameManager").AddComponent<ClientData>();
    flags.SetFolder(folder.Path());
    flags.IsExistClientData();
    // Two refusals are spent before a write goes through: the first by SetClientData itself, the
    // second by the first retry. The second retry finds the counter at 0 and writes.
    int refusals = 2;
    flags.writeFile = [&refusals](const std::filesystem::path& file, std::string_view text) {
        return refusals-- <= 0 && eng::AtomicFile::Write(file, text);
    };
    flags.SetClientData(4, true);
    EXPECT_TRUE(flags.IsUnsaved());
    // The number of 1/60 second frames in one retry interval, plus one because the summed float
    // steps may fall slightly short of it. Each loop below therefore spans one retry.
    const int framesPerRetry = static_cast<int>(eng::Prefs::RETRY_SECONDS * 60) + 1;
    for (int i = 0; i < framesPerRetry; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(flags.IsUnsaved()) << "the first retry was refused too";
    for (int i = 0; i < framesPerRetry; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(flags.IsUnsaved());
    EXPECT_EQ(TempFolder::Read(folder / "Data.txt"), "0=0=0=0=1=0=0=0=0\n");
}

}  // namespace
