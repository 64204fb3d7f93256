// The leaderboard: the local board's ranking and storage, the report at every clear, the one
// manager of the run, and the screen the leaderboard button opens.
#include <filesystem>

#include "QuietLog.h"
#include "TempFolder.h"
#include "data/LocalizationManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/GameFixture.h"
#include "leaderboard/GameServiceManager.h"
#include "leaderboard/LeaderboardScreen.h"
#include "leaderboard/LocalLeaderboard.h"
#include "leaderboard/ServiceIds.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace {

// Runs the leaderboard from three sides: a local board on a temporary folder, a stub service that
// records what the running game asks of it, and the leaderboard screen in a started world. The
// service answers through callbacks, so two small helpers turn a page load and a score report into
// return values. They capture locals by reference, which holds only while the service calls back
// before its own call returns. The game tests must start the world first, because the buttons, the
// screen and the manager are reached through it.
LeaderboardPage PageOf(GameService& board, int limit = LeaderboardScreen::ROWS) {
    LeaderboardPage page;
    board.LoadPage(ServiceIds::leaderboard, limit, [&](LeaderboardPage p) { page = std::move(p); });
    return page;
}

// Starts from false, so a service that never calls back reads as a refused report.
bool Report(GameService& board, int score) {
    bool ok = false;
    board.ReportScore(score, ServiceIds::leaderboard, [&](bool result) { ok = result; });
    return ok;
}

class LocalBoardTest : public QuietLogTest {
protected:
    // GoogleTest builds a new fixture for every test, so no test sees scores stored by another.
    TempFolder temp;
};

TEST_F(LocalBoardTest, BestScoresAreRankedAndALowerReportKeepsTheBest) {
    {
        // Alice reports 10, 5 and 15: the 5 must not lower her 10, and the 15 must raise it. Bob
        // and carol tie at 20 to exercise shared ranks.
        const struct {
            const char* player;
            int score;
        } reports[] = {{"alice", 10}, {"bob", 20}, {"carol", 20}, {"alice", 5}, {"alice", 15}, {"dave", 3}};
        for (const auto& r : reports) {
            // A board is opened for one player and closed again after one report, so each later
            // score meets the earlier ones only through the file.
            LocalLeaderboard board(temp.Path(), r.player);
            EXPECT_TRUE(Report(board, r.score)) << r.player << " " << r.score;
        }
    }
    LocalLeaderboard alice(temp.Path(), "alice");  // a fresh open: everything was on disk
    const LeaderboardPage page = PageOf(alice);
    ASSERT_EQ(page.top.size(), 4u);
    const struct {
        int rank;
        const char* player;
        // Equal scores share a rank and the next rank counts the players above: two at 20 are both
        // 1, so 15 is rank 3 and 3 is rank 4.
        int score;
    } expected[] = {{1, "bob", 20}, {1, "carol", 20}, {3, "alice", 15}, {4, "dave", 3}};
    for (std::size_t i = 0; i < page.top.size(); ++i) {
        EXPECT_EQ(page.top[i].rank, expected[i].rank) << i;
        EXPECT_EQ(page.top[i].player, expected[i].player) << i;
        EXPECT_EQ(page.top[i].score, expected[i].score) << i;
        EXPECT_EQ(page.top[i].reached.size(), 10u) << "a YYYY-MM-DD date";
    }
    EXPECT_EQ(page.ownRank, 3);
    EXPECT_EQ(page.ownScore, 15);
    EXPECT_EQ(page.players, 4);
    EXPECT_EQ(PageOf(alice, 2).top.size(), 2u) << "the limit holds";
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / LocalLeaderboard::FILE_NAME));
}

TEST_F(LocalBoardTest, ScoresOutsideTheGameAreRefusedAndLogged) {
    LocalLeaderboard board({}, "alice");
    // 0 and 92 sit just past either end of the accepted range; the other two are a negative and a
    // far too large score.
    for (int score : {0, -1, 92, 1000000}) {
        // Cleared for each score, or the message logged for the first one would satisfy the check
        // for the rest.
        eng::Log::ClearRecent();
        EXPECT_FALSE(Report(board, score)) << score;
        EXPECT_TRUE(eng::Log::Contains("outside 1..91")) << score;
    }
    EXPECT_TRUE(Report(board, 1));
    EXPECT_TRUE(Report(board, 91));
    EXPECT_EQ(PageOf(board).ownScore, 91);
    EXPECT_EQ(PageOf(board).ownRank, 1);
}

// Names are bound as values, never spliced into the SQL: quotes and statements are only text.
TEST_F(LocalBoardTest, ANameWrittenInSqlIsStoredAsItsText) {
    const std::string hostile = "x'); DROP TABLE scores; --\"";
    // Alice's score goes in first, so that there is a row to lose if the next name were run as a
    // statement.
    LocalLeaderboard first(temp.Path(), "alice");
    ASSERT_TRUE(Report(first, 4));
    LocalLeaderboard board(temp.Path(), hostile);
    ASSERT_TRUE(Report(board, 9));
    const LeaderboardPage page = PageOf(board);
    ASSERT_EQ(page.top.size(), 2u);
    EXPECT_EQ(page.top[0].player, hostile);
    EXPECT_EQ(page.top[1].player, "alice");
    // The player's own rank is found too, so looking up the name treats it as plain text just as
    // storing it does.
    EXPECT_EQ(page.ownRank, 1);
}

TEST_F(LocalBoardTest, AFolderThatCannotHoldTheFileIsReportedNotFatal) {
    // None of these nested folders exists. Opening the board must still return an object, which
    // keeps the reason in Problem() and refuses reports afterwards.
    const std::filesystem::path missing = temp.Path() / "no" / "such" / "folder";
    LocalLeaderboard board(missing, "alice");
    EXPECT_FALSE(board.Problem().empty());
    EXPECT_NE(board.Problem().find(LocalLeaderboard::FILE_NAME), std::string::npos) << "the message names the file";
    EXPECT_FALSE(Report(board, 5));
    const LeaderboardPage page = PageOf(board);
    EXPECT_TRUE(page.top.empty());
    EXPECT_FALSE(page.problem.empty()) << "the screen can say why it is empty";
}

// Remembers what the game asked of the service.
class RecordingService : public GameService {
public:
    std::vector<int> reports;
    int logins = 0;
    int pages = 0;
    void Authenticate(std::function<void(bool)> done) override {
        ++logins;
        done(false);  // signed out: the game carries on all the same
    }
    void ReportScore(int score, std::string_view, std::function<void(bool)> done) override {
        reports.push_back(score);
        // The score is recorded before the refusal, so tests count what was asked, not what
        // succeeded.
        done(false);
    }
    void LoadPage(std::string_view, int, std::function<void(LeaderboardPage)> done) override {
        ++pages;
        // Answers at once with a default page, so the caller isn't left waiting for a load.
        done({});
    }
};

class LeaderboardGameTest : public GameFixture {
protected:
    // Both values are static and outlive the fixture; left as they were, they would carry this
    // test's folder and language into the next one.
    void TearDown() override {
        GameFixture::TearDown();
        GameServiceManager::dataFolder.clear();
        LocalizationManager::systemLanguage = "en";
    }
    // The stored LEVEL counts from zero: 4 means level 5 is being played. The folder and the
    // preference are both set up before the game runs its first frames.
    void StartAt(int level) {
        GameServiceManager::dataFolder = folder;
        SeeAllTutorials();
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); });
    }
    RecordingService& Record() {
        auto service = std::make_unique<RecordingService>();
        // The reference is taken before the move: moving a unique_ptr hands over ownership but
        // leaves the object at its address. It stays valid only while the manager keeps this
        // service, and StartAt must have run so that there is a manager.
        RecordingService& r = *service;
        GameServiceManager::gGameServiceManager->UseService(std::move(service));
        return r;
    }
    eng::Object* Find(const char* name) { return world->SceneRoot().Find(name); }
};

TEST_F(LeaderboardGameTest, EveryClearReportsTheLevelReachedOnce) {
    StartAt(4);
    RecordingService& service = Record();
    Game().ActionClearGame();
    Seconds(1.5f);
    // Clearing level 5 reaches level 6, which is the score reported. Comparing the whole list also
    // catches a second report of the same clear.
    EXPECT_EQ(service.reports, std::vector<int>{6});
    Game().ActionClearGame();
    Seconds(1.5f);
    EXPECT_EQ(service.reports, (std::vector<int>{6, 7}));
}

// A null object or one without a text gives a marker string, so a failed lookup shows up as a
// readable mismatch instead of a crash.
std::string TextOf(const eng::Object* o) {
    const eng::Text* text = o ? o->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "(no label)";
}

TEST_F(LeaderboardGameTest, AClearAppearsOnTheLocalScreen) {
    StartAt(4);
    Game().ActionClearGame();
    Seconds(1.5f);
    Find("btnLeaderboard")->GetComponent<eng::Button>()->Press();
    Frames(1);
    ASSERT_NE(GameServiceManager::gGameServiceManager->Screen(), nullptr);
    const eng::Object* row = Find("LeaderboardRow_0");
    ASSERT_NE(row, nullptr);
    // The clear reported 6, the level reached; the screen shows one less.
    EXPECT_EQ(TextOf(row->Find("txCleared")), "5") << "level 5 is the one cleared";
    EXPECT_EQ(TextOf(Find("txLeaderboardOwn")), "Your rank: 1 of 1  \u00b7  levels cleared: 5");
    Find("btnLeaderboardClose")->GetComponent<eng::Button>()->Press();
    Frames(1);
    EXPECT_EQ(GameServiceManager::gGameServiceManager->Screen(), nullptr);
    EXPECT_EQ(Find("LeaderboardScreen"), nullptr);
}

// A score is the level reached, so the last level's clear (91) reads as all 90 cleared.
TEST_F(LeaderboardGameTest, TheBoardCountsTheLevelsClearedAndLightsThePlayersRow) {
    StartAt(0);
    GameServiceManager::gGameServiceManager->OnShowLeaderBoard();
    Frames(1);
    auto* screen = GameServiceManager::gGameServiceManager->Screen()->GetComponent<LeaderboardScreen>();
    LeaderboardPage page;
    // A page made by hand goes straight to the screen, so scores no short test could reach are
    // covered: 91, 2 and 1 must read as 90, 1 and 0. The last field marks the player's own row.
    page.top = {{1, "alice", 91, "2026-12-01", false}, {2, "me", 2, "2026-12-02", true}, {3, "bob", 1, "", false}};
    page.ownRank = 2;
    page.ownScore = 2;
    page.players = 3;
    screen->Fill(page);
    const char* cleared[] = {"90", "1", "0"};
    for (std::size_t i = 0; i < page.top.size(); ++i) {
        // The row is found first and the label inside it, because the rows use the same label
        // name.
        EXPECT_EQ(TextOf(Find(("LeaderboardRow_" + std::to_string(i)).c_str())->Find("txCleared")), cleared[i]) << i;
    }
    EXPECT_EQ(TextOf(Find("txLeaderboardOwn")), "Your rank: 2 of 3  \u00b7  levels cleared: 1");
    const auto tint = [&](const char* row) { return Find(row)->GetComponent<eng::Image>()->color; };
    EXPECT_NE(tint("LeaderboardRow_1"), tint("LeaderboardRow_0")) << "the player's own row stands out";
    // Rows 0 and 2 match each other, so the different tint of row 1 comes from its own-row mark
    // and not from its position.
    EXPECT_EQ(tint("LeaderboardRow_0"), tint("LeaderboardRow_2"));
}

// A row holds about 25 lower-case letters, 13 wide capitals or 15 Hangul syllables.
TEST(LeaderboardNames, LongNamesAreCutToTheirRowBetweenCharacters) {
    const std::string snowman = "\uB208\uC0AC\uB78C";  // three syllables
    // Each of these syllables takes three bytes in UTF-8, so the expected cut at 13 * 3 = 39 bytes
    // keeps 13 whole syllables. A cut at any byte that isn't a multiple of three would split one.
    const std::string hangul15 = snowman + snowman + snowman + snowman + snowman;
    const struct {
        // The ellipsis needs room too: 25 letters fit untouched, but 26 are cut to 24 plus the
        // ellipsis, not to 25. The last case holds a byte that is never valid in UTF-8 and expects
        // the replacement character in its place.
        std::string name, shown;
    } cases[] = {
        {"alice", "alice"},
        {std::string(25, 'a'), std::string(25, 'a')},
        {std::string(26, 'a'), std::string(24, 'a') + "\u2026"},
        {std::string(13, 'W'), std::string(13, 'W')},
        {std::string(14, 'W'), std::string(12, 'W') + "\u2026"},
        {hangul15, hangul15},
        {hangul15 + "\uB208", hangul15.substr(0, 13 * 3) + "\u2026"},
        {"broken \xFF byte", "broken \uFFFD byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(LeaderboardScreen::ShortName(c.name), c.shown) << c.name;
}

// The board lies over the popups: Escape closes it alone, and Enter reaches nothing under it.
TEST_F(LeaderboardGameTest, EscapeClosesTheBoardAndNothingUnderIt) {
    StartAt(0);
    PopupManager& popups = *PopupManager::gPopupManager;
    popups.ShowPopup(ScConst::HOW_TO_PLAY);  // as a level that starts under the open board would
    // Opened after the popup, so both are up when the keys arrive and the board has to take them
    // first.
    GameServiceManager::gGameServiceManager->OnShowLeaderBoard();
    Frames(1);
    platform.PressKey(eng::Key::Enter);
    Frames(1);
    EXPECT_EQ(popups.OpenPopupId(), ScConst::HOW_TO_PLAY) << "Enter pressed the hidden popup's button";
    platform.PressKey(eng::Key::Escape);
    Frames(1);
    EXPECT_EQ(GameServiceManager::gGameServiceManager->Screen(), nullptr);
    EXPECT_EQ(popups.OpenPopupId(), ScConst::HOW_TO_PLAY) << "the popup under the board stays";
    // With the board gone, the same key now has to reach the popup, which shows that the board no
    // longer holds the input.
    platform.PressKey(eng::Key::Escape);
    Frames(1);
    EXPECT_FALSE(popups.IsOpenPopup()) << "the next Escape is the popup's";
}

TEST_F(LeaderboardGameTest, TheScreenSpeaksThePlayersLanguage) {
    const struct {
        const char* language;
        const char* title;
        const char* empty;
    } cases[] = {{"en", "Leaderboard", "Clear a level to join the board"},
                 {"ko", "순위표", "레벨을 깨면 순위표에 올라요"}};
    for (const auto& c : cases) {
        // Set before the world starts, so each pass builds its screen in that language; TearDown
        // puts English back.
        LocalizationManager::systemLanguage = c.language;
        StartAt(0);
        GameServiceManager::gGameServiceManager->OnShowLeaderBoard();
        Frames(1);
        EXPECT_EQ(Find("txLeaderboardTitle")->GetComponent<eng::Text>()->text, c.title);
        // Nobody has scored in this folder, so the line for the player's own rank holds the
        // invitation instead.
        EXPECT_EQ(Find("txLeaderboardOwn")->GetComponent<eng::Text>()->text, c.empty);
    }
}

TEST_F(LeaderboardGameTest, TheButtonAsksForTheScreenWhileSignedOut) {
    StartAt(0);
    RecordingService& service = Record();
    Find("btnLeaderboard")->GetComponent<eng::Button>()->Press();
    Frames(1);
    // The stub answers every login with false, yet one press still loads exactly one page.
    EXPECT_EQ(service.pages, 1);
}

TEST_F(LeaderboardGameTest, ASecondManagerFromALaterSceneRemovesItself) {
    StartAt(0);
    GameServiceManager* first = GameServiceManager::gGameServiceManager;
    // Leaving for another scene and coming back loads the Play scene a second time, while the
    // first manager has to live through both loads.
    world->LoadScene("Title");
    Frames(2);
    world->LoadScene("Play");
    Frames(3);
    EXPECT_EQ(GameServiceManager::gGameServiceManager, first);
    // The pointer check alone would miss an extra manager that never registered itself, so
    // managers are counted under the scene root and the persistent root alike.
    std::vector<GameServiceManager*> all;
    world->SceneRoot().GetComponentsInChildren(all);
    world->PersistentRoot().GetComponentsInChildren(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
}

}  // namespace
