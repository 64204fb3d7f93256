/*
 * Feeds JSON straight to the table readers, without a data folder, and checks the rows they return
 * and what they log. A null document stands for a missing file. The readers differ in how they
 * treat bad input: level lists stop at the first bad entry and repeat the last good one, while a
 * bad glove row keeps its place with default values. Log lines are counted as well as searched
 * for, since one mistake should be reported once.
 */
#include "data/AssetTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "engine/Resources.h"

namespace {

using Json = AssetTables::Json;

class AssetTablesTest : public QuietLogTest {
protected:
    // Counts lines, not occurrences, so a fragment that appears twice in one line adds one. This
    // is what lets a test tell "logged once" from "logged for each row".
    int ErrorsMentioning(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : eng::Log::Recent()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    // Holds no pictures; the rows in these tests name none.
    const eng::Resources none;
};

TEST_F(AssetTablesTest, LevelRowsStopAtTheFirstBadEntryAndTheRestRepeatTheLast) {
    struct Case {
        const char* name;
        std::optional<const char*> json;  // none: the file was missing
        std::uint32_t firstHp, lastHp;
        float lastGoldHigh;
        const char* logged;
    };
    // In [5, "x", 9] the 5 is kept, the text ends the list, and 5 fills the remaining levels; the
    // 9 is lost. In [-5] nothing precedes the bad entry, so all levels fall back to 1000, as with
    // a missing file.
    const Case cases[] = {
        {"missing file", std::nullopt, 1000, 1000, 0, "\"hp\" has 0 entries"},
        {"short table", R"({"hp": [5, 7], "birdGold": [[1, 2]]})", 5, 7, 2, "\"hp\" has 2 entries"},
        {"text among numbers", R"({"hp": [5, "x", 9], "birdGold": [[1, 2]]})", 5, 5, 2, "\"hp\" should be"},
        {"negative hit points", R"({"hp": [-5], "birdGold": [[1, 2]]})", 1000, 1000, 2, "\"hp\" should be"},
        {"a pair of three", R"({"hp": [5], "birdGold": [[1, 2], [1, 2, 3]]})", 5, 5, 2, "\"birdGold\" should be"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        eng::Log::ClearRecent();
        const std::optional<Json> doc = c.json ? std::optional<Json>(Json::parse(*c.json)) : std::nullopt;
        const AssetTables::Levels levels = AssetTables::ReadLevels(doc ? &*doc : nullptr, "levels.json");
        EXPECT_EQ(levels.hp.front(), c.firstHp) << c.name;
        EXPECT_EQ(levels.hp.back(), c.lastHp) << c.name;
        EXPECT_FLOAT_EQ(levels.birdGold.back().y, c.lastGoldHigh) << c.name;
        EXPECT_TRUE(eng::Log::Contains(c.logged)) << c.name;
    }
}

TEST_F(AssetTablesTest, GloveRowsAreCopiedOutAndABadRowIsLoggedOnceAndReadAsDefaults) {
    std::optional<Json> doc = Json::parse(R"({"gloves": [
        {"name": "txGloveName_0", "power": 10, "price": -3},
        "not a glove",
        {"name": "txGloveName_2", "power": 12}]})");
    const auto gloves = AssetTables::ReadGloves(none, &*doc, "gloves.json");
    doc.reset();  // the rows hold their own values, not views into the document
    ASSERT_EQ(gloves.size(), 3u);
    EXPECT_EQ(gloves[0].name, "txGloveName_0");
    EXPECT_EQ(gloves[0].gold, 0) << "a negative price would pay the buyer";
    // The bad row is not dropped. It stays as glove 1 with default values, so the row after it is
    // still glove 2.
    EXPECT_EQ(gloves[1].power, 1);
    EXPECT_EQ(gloves[2].power, 12);
    EXPECT_EQ(ErrorsMentioning("\"gloves\" should be a list of objects"), 1);
    EXPECT_EQ(ErrorsMentioning("\"gloves\" has 3 entries, the game needs 10"), 1);
}

TEST_F(AssetTablesTest, AListOfTheWrongTypeIsLoggedOnce) {
    // One number, one object and one text, each where a list belongs. The readers must return
    // defaults and report the mistake once, not once per missing row.
    const Json doc = Json::parse(R"({"gloves": 7, "items": {}, "bands": "six"})");
    EXPECT_TRUE(AssetTables::ReadGloves(none, &doc, "t.json").empty());
    EXPECT_EQ(AssetTables::ReadItems(none, &doc, "t.json")[0].gold, 0);
    EXPECT_EQ(AssetTables::ReadBands(none, &doc, "t.json")[0].sky, eng::Color::White());
    for (const char* key : {"\"gloves\" should", "\"items\" should", "\"bands\" should"}) {
        EXPECT_EQ(ErrorsMentioning(key), 1) << key;
    }
}

}  // namespace
