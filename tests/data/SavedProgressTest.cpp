/*
 * Checks SavedProgress, which keeps level, gold, gloves, item stock and volumes as separate keys
 * in an eng::Prefs store. The tests work from both sides: they write through SavedProgress and
 * look at the raw keys, or plant raw values and read them back through it. Writers and readers
 * each enforce the ranges, because a store can also be changed from outside. A glove is 0 for not
 * owned, 1 for owned and 2 for in use, and PrepareGloveStates brings the stored set to a
 * consistent state before buying and equipping.
 */
#include "data/SavedProgress.h"

#include <gtest/gtest.h>

#include "QuietLog.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

class SavedProgressTest : public QuietLogTest {
protected:
    // prefs must be declared before saved, because members are built in this order and saved is
    // constructed from it.
    eng::Prefs prefs;
    SavedProgress saved{prefs};
};

TEST_F(SavedProgressTest, AFreshStoreReadsAsAFreshInstall) {
    EXPECT_EQ(saved.LoadLevel(), 0);
    EXPECT_EQ(saved.LoadGold(), 0);
    EXPECT_EQ(saved.EquippedGlove(), std::nullopt);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(saved.GloveState(n), 0);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(saved.ItemCount(t), 0);
    EXPECT_FLOAT_EQ(saved.BgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(saved.SfxVolume(), 1.0f);
    EXPECT_FALSE(prefs.HasKey("LEVEL")) << "reading writes nothing";
}

// The raw key names are spelled out here and not taken from ItemKey. Renaming a key in the code
// would make existing saves read as empty, and this test then fails. Item indexes 0 to 3 stand for
// TORCH, SANTA, PENGUIN and SUN in that order.
TEST_F(SavedProgressTest, WritersUseTheExactKeys) {
    saved.SaveLevel(5);
    saved.SaveGold(1234);
    saved.SetGloveState(9, 1);
    saved.SetItemCount(0, 3);
    saved.SetItemCount(1, 4);
    saved.SetItemCount(2, 5);
    saved.SetItemCount(3, 6);
    saved.SetBgmVolume(0.25f);
    saved.SetSfxVolume(0.5f);
    EXPECT_EQ(prefs.GetInt("LEVEL"), 5);
    EXPECT_EQ(prefs.GetInt("GOLD"), 1234);
    EXPECT_EQ(prefs.GetInt("BuyGlove_9"), 1);
    EXPECT_EQ(prefs.GetInt("TORCH"), 3);
    EXPECT_EQ(prefs.GetInt("SANTA"), 4);
    EXPECT_EQ(prefs.GetInt("PENGUIN"), 5);
    EXPECT_EQ(prefs.GetInt("SUN"), 6);
    EXPECT_FLOAT_EQ(prefs.GetFloat("BGM_Volume"), 0.25f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("SFX_Volume"), 0.5f);
    EXPECT_FALSE(saved.SetItemCount(4, 7)) << "gold has no stock key";
    EXPECT_EQ(SavedProgress::ItemKey(4), nullptr);
}

TEST_F(SavedProgressTest, WritersKeepTheirRangesAndReadsRepairHandEditedValues) {
    // Out-of-range values are pulled to the nearest limit, not refused: 1000005 is stored as
    // 999999 and -3 as 0.
    saved.SaveGold(1000005);
    EXPECT_EQ(prefs.GetInt("GOLD"), 999999);
    saved.SaveGold(-3);
    EXPECT_EQ(prefs.GetInt("GOLD"), 0);
    saved.SaveLevel(90);
    EXPECT_EQ(prefs.GetInt("LEVEL"), 89) << "the index past the last level is never stored";
    saved.SetItemCount(2, -1);
    EXPECT_EQ(prefs.GetInt("PENGUIN"), 0);

    // A store from elsewhere must not send play past the end of the level table.
    prefs.SetInt("LEVEL", 120);
    prefs.SetInt("GOLD", -50);
    prefs.SetInt("SUN", -2);
    prefs.SetFloat("BGM_Volume", 3.0f);
    EXPECT_EQ(saved.LoadLevel(), 89);
    EXPECT_EQ(saved.LoadGold(), 0);
    EXPECT_EQ(saved.ItemCount(3), 0);
    EXPECT_FLOAT_EQ(saved.BgmVolume(), 1.0f);
    EXPECT_TRUE(eng::Log::Contains("saved \"LEVEL\" was 120"));
}

TEST_F(SavedProgressTest, ShopPreparationGivesGloveZeroOnAFirstStartAndKeepsExactlyOneInUse) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stored;  // glove, state
        std::array<int, 10> expected;
    };
    // The lowest glove in use wins, so with 3 and 7 both at 2 the higher one drops to 1. A missing
    // key for glove 0 means it is given, while a stored 0 is respected: compare the last two rows,
    // where glove 0 stays 0 in one and becomes 1 in the other.
    const std::vector<Case> cases{
        {"fresh install", {}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"glove 0 owned, glove 4 in use", {{0, 1}, {4, 2}}, {1, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
        {"none in use after an interrupted equip", {{0, 1}, {3, 1}}, {2, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"two in use: the one play starts with stays", {{0, 1}, {3, 2}, {7, 2}}, {1, 0, 0, 2, 0, 0, 0, 1, 0, 0}},
        {"none in use: the lowest owned glove takes over", {{0, 0}, {5, 1}, {8, 1}}, {0, 0, 0, 0, 0, 2, 0, 0, 1, 0}},
        {"no key for glove 0 beside a glove in use", {{4, 2}}, {1, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The store is shared by all rows, so glove keys from the previous one must go first; a
        // leftover key would hide the first-start case.
        prefs.DeleteAll();
        for (const auto& [glove, state] : c.stored) prefs.SetInt(SavedProgress::GloveKey(glove), state);
        EXPECT_EQ(saved.PrepareGloveStates(), c.expected) << c.what;
        for (int n = 0; n < 10; ++n) {
            // After preparation each of the ten gloves has a key, also those not owned. The
            // returned array and the stored values must agree, so a caller may use either.
            EXPECT_TRUE(prefs.HasKey(SavedProgress::GloveKey(n))) << c.what;
            EXPECT_EQ(prefs.GetInt(SavedProgress::GloveKey(n)), c.expected[static_cast<std::size_t>(n)]) << c.what;
        }
    }
}

// Clamping 7 to the top of 0..2 would equip a glove nobody bought.
TEST_F(SavedProgressTest, AnUnknownGloveStateIsNeitherOwnedNorInUseAndStaysStored) {
    prefs.SetInt("BuyGlove_4", 7);
    prefs.SetInt("BuyGlove_6", -1);
    EXPECT_EQ(saved.GloveState(4), 0);
    // The repeated read is intended: glove 4 is now looked at several times, and the count below
    // shows that just the first look was logged.
    EXPECT_EQ(saved.EquippedGlove(), std::nullopt);
    EXPECT_EQ(saved.EquippedGlove(), std::nullopt);
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("\"BuyGlove_4\" was 7") != std::string::npos;
    EXPECT_EQ(reports, 1) << "each bad key is reported once, however often it is read";

    prefs.SetInt("BuyGlove_0", 1);
    prefs.SetInt("BuyGlove_2", 2);
    // In the returned array gloves 4 and 6 appear as 0, while the store keeps 7 and -1. This is
    // the one situation in which the two differ.
    EXPECT_EQ(saved.PrepareGloveStates(), (std::array<int, 10>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(prefs.GetInt("BuyGlove_4"), 7) << "an unknown state is kept as it was";
    EXPECT_EQ(prefs.GetInt("BuyGlove_6"), -1);
    EXPECT_FALSE(saved.SetGloveState(4, 7)) << "and never written";
}

TEST_F(SavedProgressTest, BuyingOwnsAndEquippingMovesTheOneGloveInUse) {
    saved.PrepareGloveStates();
    saved.BuyGlove(3);
    EXPECT_EQ(saved.GloveState(3), 1);
    EXPECT_EQ(saved.EquippedGlove(), 0) << "a purchase never equips";
    // Equipping is a move: glove 3 goes from 1 to 2 and glove 0 from 2 back to 1, so there is
    // still one glove in use.
    EXPECT_TRUE(saved.EquipGlove(3));
    EXPECT_EQ(saved.GloveState(0), 1);
    EXPECT_EQ(saved.GloveState(3), 2);
    EXPECT_EQ(saved.EquippedGlove(), 3);
    // Gloves run from 0 to 9. The refusal must come before the current glove is put down, or the
    // player would be left with none in use.
    EXPECT_FALSE(saved.EquipGlove(10));
    EXPECT_EQ(saved.EquippedGlove(), 3);
}

TEST_F(SavedProgressTest, ResetRemovesEveryKey) {
    saved.SaveLevel(12);
    saved.SaveGold(50);
    saved.PrepareGloveStates();
    // The volume is set to 0 because it must differ from the default of 1 for the final check to
    // show that the key is really gone.
    saved.SetSfxVolume(0.0f);
    EXPECT_TRUE(saved.DeleteAll());
    EXPECT_EQ(saved.LoadLevel(), 0);
    EXPECT_EQ(saved.LoadGold(), 0);
    EXPECT_FALSE(prefs.HasKey("BuyGlove_0"));
    EXPECT_FLOAT_EQ(saved.SfxVolume(), 1.0f);
}

}  // namespace
