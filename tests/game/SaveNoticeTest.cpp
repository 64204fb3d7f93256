// The play screen tells the player while progress cannot be saved, and stops once it is saved.
#include "data/SaveNotice.h"

#include "FaultHarness.h"
#include "GameFixture.h"
#include "engine/Prefs.h"
#include "engine/Text.h"

namespace {

// Checks the save notice with a store that works and with one locked from outside. The locked case
// depends on its order: seed the store, lock it, start the game, change a value, then release the
// lock and wait for the retry.
class SaveNoticeTest : public GameFixture {
protected:
    eng::Text& Notice() { return *Scene().Find("txSaveNotice")->GetComponent<eng::Text>(); }
    std::filesystem::path Store() const { return folder / "prefs.sqlite3"; }
};

TEST_F(SaveNoticeTest, HiddenWhileSavingWorks) {
    Start();
    Seconds(1);
    EXPECT_FALSE(Notice().Enabled());
}

TEST_F(SaveNoticeTest, ShowsWhileTheStoreIsLockedAndHidesOnceARetrySaves) {
    SeeAllTutorials();
    {
        // Lives in its own block so that this connection is closed before the lock is taken.
        eng::Prefs seed(Store());
        seed.SetInt("LEVEL", 4);
        seed.SetInt("GOLD", 120);
    }
    fault::HeldLock lock(Store());
    if (!lock.skipReason.empty()) GTEST_SKIP() << lock.skipReason;
    Start();
    Seconds(0.5f);
    EXPECT_EQ(Game().GetLevel(), 4) << "the locked store's progress is shown";
    EXPECT_TRUE(Notice().Enabled());
    EXPECT_EQ(Notice().text, "Progress cannot be saved: the save file is in use by another program");
    world->GetPrefs().SetInt("GOLD", 130);  // a change made while it cannot be saved

    lock.Release();
    // Waits half a second past the retry interval, so one retry has had time to run.
    Seconds(static_cast<float>(eng::Prefs::RETRY_SECONDS) + 0.5f);
    EXPECT_FALSE(Notice().Enabled());
    // The game lets go of its store first, so the values below are read from the file and not from
    // its memory.
    world.reset();
    eng::Prefs reopened(Store());
    EXPECT_EQ(reopened.GetInt("LEVEL"), 4);
    EXPECT_EQ(reopened.GetInt("GOLD"), 130);
}

}  // namespace
