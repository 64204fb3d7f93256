// The clear sequence: its five timed steps, cancelling, the band change, and the end of the game.
#include <algorithm>
#include <vector>

#include "FakeArrivals.h"
#include "GameFixture.h"
#include "data/AssetManager.h"
#include "data/AssetTables.h"
#include "data/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawOrder.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "game/PlayClock.h"
#include "popups/GameClearPopup.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace {

// Starts play at a chosen level, triggers the clear and checks the scene as its timed steps go by.
// The call only schedules the steps, so time must run before the level changes, and the new level
// reaches the store at the end of the sequence. Levels count from 0 in code and store, but from 1
// on the label.
class LevelCycleTest : public GameFixture {
protected:
    // The level is written before the scene is built, so the game starts there as if it had been
    // saved by an earlier session.
    void StartAt(int level) {
        SeeAllTutorials();
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); });
    }
    bool Active(const char* name) { return Scene().Find(name)->ActiveInHierarchy(); }
    std::string TextOf(const char* name) { return Scene().Find(name)->GetComponent<eng::Text>()->text; }
    // The last sound started on the music's own voice.
    std::string Music() {
        // Searched from the newest play back, skipping one-shot effects and other sources. The
        // recording belongs to the platform and outlives a world, so older tunes may still be in
        // it.
        const auto& plays = platform.Audio().Plays();
        for (auto p = plays.rbegin(); p != plays.rend(); ++p) {
            if (!p->oneShot && p->source == "BGM") return p->clip;
        }
        return {};
    }
    int ClearSounds() {
        const eng::AudioClip* clip = AssetManager::gAssetManager->GetClips(ScConst::CLIP_CLEAR);
        // A count can't be negative, so a missing clip fails the comparison instead of passing as
        // silence.
        if (!clip) return -1;  // the clip table lacks the clear sound
        const std::string clear = clip->path;
        const auto& plays = platform.Audio().Plays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clear; }));
    }
};

TEST_F(LevelCycleTest, StepsRunInOrderAndTheNextLevelStarts) {
    StartAt(0);
    Game().ActionClearGame();
    EXPECT_TRUE(Game().isAction);
    EXPECT_EQ(Game().GetLevel(), 0) << "no step runs inside the call that schedules it";

    Frames(1);  // steps 1 and 2 (0 s)
    EXPECT_EQ(Game().GetLevel(), 1);
    EXPECT_EQ(TextOf("txLevel").rfind("2", 0), 0u) << "the number comes first while clearing";
    EXPECT_TRUE(Active("imgIceNext"));
    EXPECT_EQ(Game().GetResHp(), AssetManager::gAssetManager->GetHp(1));
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 0) << "the level is stored only by the last step";

    // 75 frames, enough for the remaining steps to end and the level to be stored.
    Seconds(1.25f);  // steps 3, 4 and 5
    EXPECT_FALSE(Game().isAction);
    EXPECT_FALSE(Active("imgIceNext"));
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 1);
    EXPECT_EQ(ClearSounds(), 1);
}

// Clears the level, lets the sequence run, and tells which sprites it released.
class ReleaseTest : public LevelCycleTest {
protected:
    void ClearAndWait(int level, float seconds) {
        StartAt(level);
        // Throws away what was released while the scene was starting, so that the later list holds
        // only the clear's own releases.
        world->GetResources().TakeReleased();
        Game().ActionClearGame();
        Seconds(seconds);
        released = world->GetResources().TakeReleased();
    }
    bool Released(const eng::Sprite* s) const {
        return std::find(released.begin(), released.end(), s) != released.end();
    }
    const AssetManager& Assets() const { return *AssetManager::gAssetManager; }
    std::vector<const eng::Sprite*> released;
};

TEST_F(ReleaseTest, TheFinishedLevelsIceGoesOnlyOnceTheNewBlockIsInPlace) {
    // One sixtieth of a second is a single frame: the new block has appeared, but the old one is
    // still in use.
    ClearAndWait(4, 1.0f / 60);
    EXPECT_TRUE(released.empty()) << "the old block still shows while the new one slides in";
    Seconds(1.25f);
    released = world->GetResources().TakeReleased();
    int finished = 0;
    for (int n = 0; n < AssetManager::STAGE_COUNT; ++n) {
        // A level may have fewer stages than the table has room for, and those entries are null.
        // The count makes sure that at least one real picture was checked.
        if (const eng::Sprite* s = Assets().GetSpIce(4, n)) {
            EXPECT_TRUE(Released(s)) << "stage " << n << " kept";
            ++finished;
        }
        EXPECT_FALSE(Released(Assets().GetSpIce(5, n))) << "the new level's stage " << n;
    }
    EXPECT_GT(finished, 0);
}

TEST_F(ReleaseTest, TheOldBandsPanelsGoWhenTheBandChanges) {
    // Level 14 is the last of band 0, so clearing it moves the game to band 1.
    ClearAndWait(14, 1.3f);
    ASSERT_EQ(Game().GetBackgroundNum(), 1);
    for (int i = 0; i < AssetTables::BACKGROUNDS_PER_BAND; ++i) {
        // Without this, a missing panel would be looked up as null and say nothing about the
        // picture.
        ASSERT_NE(Assets().GetSpBackground(0, i), nullptr);
        EXPECT_TRUE(Released(Assets().GetSpBackground(0, i))) << "panel " << i;
        EXPECT_FALSE(Released(Assets().GetSpBackground(1, i))) << "panel " << i;
    }
}

// A web page fetches a band's pictures after the title: a level of a band that has not come waits,
// saying how far the download is, with its progress kept and nothing to rub, and starts once it came.
TEST_F(LevelCycleTest, ALevelWhoseBandHasNotComeWaitsThenStarts) {
    FakeArrivals arrivals({"/Prefabs/15/", "/Background/1/"});
    SeeAllTutorials();
    Start([&arrivals](eng::World& w) {
        w.GetPrefs().SetInt("LEVEL", 15);
        // Set before the scene loads, so the level already finds its band missing when it tries to
        // start.
        w.GetResources().SetArrivals(&arrivals);
    });
    Seconds(1);
    EXPECT_EQ(Game().GetResHp(), 0) << "the level has not started";
    EXPECT_EQ(TextOf("txLevel"), "Loading 40%");
    EXPECT_FALSE(Active("imgIcePrev")) << "no block without its picture";
    // Waiting must not cost the player the saved level.
    EXPECT_EQ(SavedProgress(world->GetPrefs()).LoadLevel(), 15);

    arrivals.Arrive();
    Frames(2);
    EXPECT_EQ(Game().GetLevel(), 15);
    EXPECT_EQ(Game().GetResHp(), AssetManager::gAssetManager->GetHp(15));
    EXPECT_EQ(TextOf("txLevel"), " LEVEL 16");  // the word carries its own leading space
    EXPECT_TRUE(Active("imgIcePrev"));
}

// Both calls come before any frame, so the first sequence has all its steps pending. The sound
// plays inside each call, hence two sounds but a single step from level 2 to 3.
TEST_F(LevelCycleTest, ASecondClearCancelsThePendingSteps) {
    StartAt(2);
    Game().ActionClearGame();
    Game().ActionClearGame();
    EXPECT_EQ(ClearSounds(), 2) << "the banner and the sound come again";
    Seconds(1.5f);
    EXPECT_EQ(Game().GetLevel(), 3) << "only one sequence advanced the level";
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 3);
}

TEST_F(LevelCycleTest, KeepRubbingAtZeroDoesNotStallTheClear) {
    StartAt(0);
    // Takes exactly the hit points left, which brings the block to zero before the finger goes
    // down.
    Game().DamageOnce(Game().GetResHp());
    auto& pointer = platform.Pointer();
    pointer.Down(0, {300, 900});
    float x = 300;
    // A new clear cancels the pending steps, so if rubbing at zero kept starting one, the level
    // would never advance. The finger sweeps from 300 to 820 in steps of 40 and jumps back, so it
    // moves in each frame.
    for (int i = 0; i < 120; ++i) {  // two seconds of rubbing through the whole clear
        x = x > 800 ? 300 : x + 40;
        pointer.Move(0, {x, 900});
        Frames(1);
    }
    pointer.Up(0, {x, 900});
    Frames(1);
    EXPECT_EQ(Game().GetLevel(), 1);
    EXPECT_FALSE(Game().isAction);
}

TEST_F(LevelCycleTest, ANewBandRaisesTheCurtainAndChangesScenery) {
    StartAt(14);
    EXPECT_EQ(Game().GetBackgroundNum(), 0);
    EXPECT_EQ(Music(), "Sound/Music/Play/0");
    Game().ActionClearGame();
    Frames(1);
    EXPECT_TRUE(Active("pfCurtain"));
    Seconds(1.3f);
    EXPECT_EQ(Game().GetBackgroundNum(), 1);
    EXPECT_FALSE(Active("imgForeground_0")) << "the sea decorations belong to the first band only";
    EXPECT_EQ(Music(), "Sound/Music/Play/1") << "the new band's tune";
    // Marks the end of the recording, so the loop below looks only at sounds from the second clear
    // on. Music is not one-shot, so a restarted tune would show up there.
    const std::size_t plays = platform.Audio().Plays().size();
    Seconds(1.0f);
    EXPECT_FALSE(Active("pfCurtain"));
    // Goes from level 15 to 16, both in band 1, so the scenery and the tune have no reason to
    // change.
    Game().ActionClearGame();
    Seconds(3.0f);
    EXPECT_EQ(Game().GetLevel(), 16);
    for (std::size_t i = plays; i < platform.Audio().Plays().size(); ++i) {
        EXPECT_TRUE(platform.Audio().Plays()[i].oneShot) << "a clear within the band leaves its tune playing on";
    }
}

TEST_F(LevelCycleTest, APlayStartingInABandPlaysThatBandsTune) {
    for (int band = 0; band < ScConst::BAND_COUNT; ++band) {
        // Seven levels into the band, away from its edges.
        StartAt(band * ScConst::LEVELS_PER_BAND + 7);
        EXPECT_EQ(Music(), "Sound/Music/Play/" + std::to_string(band));
        EXPECT_TRUE(Game().GetBgm()->IsPlaying());
        // Ends this world before the next StartAt builds another on the same store.
        world.reset();
    }
}

// Drawn after every part of the top bar, even with the bar lifted above the shop.
TEST_F(LevelCycleTest, TheCurtainAndTheFinalFadeCoverTheWholeTopBar) {
    StartAt(14);
    for (const char* raised : {"Gold", "btnSetting"})
        Scene().Find(raised)->GetComponent<eng::Canvas>()->sortingOrder = 51;
    // This clear only changes the band and does not bring up the final fade, so it is switched on
    // by hand to check both covers in one frame.
    Scene().Find("Fadeout")->SetActive(true);
    Game().ActionClearGame();
    Frames(1);
    const std::vector<eng::DrawItem> order = eng::DrawOrder::Collect(*world);
    // Gives an object's place in the draw order, where a later place is drawn on top, or -1 when
    // it is not drawn. The covers are therefore first checked to be present.
    const auto indexOf = [&](const char* name) {
        const eng::Object* o = Scene().Find(name);
        const auto it = std::find_if(order.begin(), order.end(), [&](const eng::DrawItem& d) { return d.object == o; });
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    for (const char* cover : {"pfCurtain", "Fadeout"}) {
        ASSERT_GE(indexOf(cover), 0) << cover << " is not drawn";
        for (const char* part : {"imgGoldBack", "txGold", "imgMainGold", "btnSetting", "btnLeaderboard", "txLevel"}) {
            EXPECT_GT(indexOf(cover), indexOf(part)) << part << " shows through " << cover;
        }
    }
}

// After the last block the player sees the congratulation with the whole game's figures, and
// only their OK (a tap, or Enter once it shows) lets the game fade to the title with level 0.
TEST_F(LevelCycleTest, ClearingTheLastLevelCongratulatesThenFadesToTheTitleWithLevelZero) {
    SeeAllTutorials();
    Start([](eng::World& w) {
        w.GetPrefs().SetInt("LEVEL", 89);
        w.GetPrefs().SetInt("GOLD", 375694);
        w.GetPrefs().SetInt(SavedProgress::PLAY_SECONDS, 4815);
    });
    Game().ActionClearGame();
    Frames(1);
    EXPECT_TRUE(Game().IsGameClear());
    EXPECT_EQ(TextOf("txScore"), "0");
    EXPECT_FALSE(Active("imgIceNext")) << "no next block after the last";
    ASSERT_TRUE(Active("GameClear"));
    const std::string body = Scene().Find("GameClear")->Find("txBody")->GetComponent<eng::Text>()->text;
    // 4815 s is 1 h 20 min 15 s; from an hour up the seconds are left out.
    EXPECT_EQ(body, "You cleared all 90 levels!\nGold: 375,694\nTime played: 1 h 20 min");
    EXPECT_FALSE(Active("btnOk")) << "the tap that melted the last block cannot dismiss it";
    // Pressed while the button is still hidden, so it must have no effect, neither now nor once
    // the button appears.
    platform.PressKey(eng::Key::Enter);
    Seconds(3);
    EXPECT_TRUE(Active("GameClear")) << "it waits for the player";
    EXPECT_FALSE(Active("Fadeout"));
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 89) << "until the fade ends, the last level stays stored";
    ASSERT_TRUE(Active("btnOk"));

    platform.PressKey(eng::Key::Enter);
    Frames(1);
    EXPECT_FALSE(Active("GameClear"));
    // The fade takes time: it is showing after half a second, and the title has taken over after
    // 1.2 s in all.
    Seconds(0.5f);
    EXPECT_TRUE(Active("Fadeout"));
    Seconds(0.7f);
    // "Title" is the start-up, which runs again and opens the title screen at once.
    EXPECT_EQ(world->GetScenes().Current(), "MenuScreen");
    EXPECT_EQ(world->GetPrefs().GetInt("LEVEL", -1), 0);
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::PLAY_SECONDS, -1), 4815) << "the time played to the end stays";
}

// 3599 s is the last value shown with seconds, and 3600 s switches to hours. Hours do not roll
// over into days: 90061 s is 25 h, 1 min and 1 s, and that last second is dropped.
TEST_F(LevelCycleTest, TheTimePlayedReadsInMinutesUnderAnHourAndInHoursAfter) {
    StartAt(0);
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "0 min 0 s"}, {3599, "59 min 59 s"}, {3600, "1 h 0 min"}, {90061, "25 h 1 min"}};
    for (const auto& c : cases) EXPECT_EQ(GameClearPopup::PlayedTime(c.seconds), c.text) << c.seconds;
}

// The time played is counted in play, kept across sessions, and goes with a reset of progress.
TEST_F(LevelCycleTest, TheTimePlayedIsKeptAcrossSessionsAndGoesWithAReset) {
    SeeAllTutorials();
    Start([](eng::World& w) { w.GetPrefs().SetInt(SavedProgress::PLAY_SECONDS, 100); });
    // Plays one second past the saving period. The store then holds the seeded 100 plus the full
    // period of 10, and the extra second is not yet written.
    Seconds(PlayClock::SAVE_SECONDS + 1);
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::PLAY_SECONDS, -1), 110) << "saved as play goes on";
    Seconds(1.5f);
    world.reset();  // the window closes
    StartAt(0);
    // About 12.5 s were played in all; closing the world saved the rest in whole seconds, so 100
    // becomes 112.
    EXPECT_EQ(world->GetPrefs().GetInt(SavedProgress::PLAY_SECONDS, -1), 112);

    PopupManager::gPopupManager->ShowPopup(ScConst::RESET);
    Scene().Find("ResetPopup")->Find("btnYes")->GetComponent<eng::Button>()->Press();
    // Frames run after the reset to show that the clock does not write its old total back.
    Frames(2);
    EXPECT_FALSE(world->GetPrefs().HasKey(SavedProgress::PLAY_SECONDS));
}

}  // namespace
