// The preference store: values survive reopening, DeleteAll erases them, a broken store file is
// set aside with its bytes intact, and a store that cannot be written logs and keeps working.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "EngineTestKit.h"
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
    EXPECT_TRUE(prefs.SetInt("Gold", 5));
    EXPECT_EQ(prefs.GetInt("Gold"), 5);
    EXPECT_EQ(ReadBytes(folder / "blocker"), "not a folder");
}

}  // namespace
