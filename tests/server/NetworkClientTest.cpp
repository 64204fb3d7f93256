// The game's client of the leaderboard server: two copies of the game ranked on one board, and a
// report made while the server is down kept and sent once it is back.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "ServerProcesses.h"
#include "TempFolder.h"
#include "leaderboard/NetworkLeaderboard.h"
#include "leaderboard/ServiceIds.h"
#include "platform/net/UrlFetcher.h"

namespace {

// Polls as the game's frames do until `ready`, for at most a few seconds.
template <class F>
bool PollUntil(NetworkLeaderboard& board, F ready) {
    return WaitFor([&] {
        board.Poll();
        return ready();
    });
}

LeaderboardPage Page(NetworkLeaderboard& board) {
    std::optional<LeaderboardPage> page;
    board.LoadPage(ServiceIds::leaderboard, 50, [&](LeaderboardPage p) { page = std::move(p); });
    PollUntil(board, [&] { return page.has_value(); });
    return page.value_or(LeaderboardPage{});
}

class NetworkClientTest : public QuietLogTest {
protected:
    net::UrlFetcher web{ICERUB_NET_MODULE};
    TempFolder serverFolder, gameA, gameB;
};

TEST_F(NetworkClientTest, TwoCopiesOfTheGameSeeEachOtherRanked) {
    LeaderboardProcess server(serverFolder.Path());
    const int port = server.Start();
    ASSERT_GT(port, 0) << server.Log();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    NetworkLeaderboard ann(web, url, gameA.Path(), "ann");
    NetworkLeaderboard ben(web, url, gameB.Path(), "ben");
    int answered = 0;
    ann.ReportScore(12, ServiceIds::leaderboard, [&](bool ok) { answered += ok ? 1 : 0; });
    ben.ReportScore(30, ServiceIds::leaderboard, [&](bool ok) { answered += ok ? 1 : 0; });
    EXPECT_EQ(answered, 0) << "completions wait for the main thread's poll";
    ASSERT_TRUE(PollUntil(ann, [&] { return answered == 1; }));
    ASSERT_TRUE(PollUntil(ben, [&] { return answered == 2; }));

    const LeaderboardPage page = Page(ann);
    ASSERT_EQ(page.top.size(), 2u) << page.problem;
    EXPECT_EQ(page.top[0].player, "ben");
    EXPECT_EQ(page.top[1].player, "ann");
    EXPECT_TRUE(page.top[1].own);
    EXPECT_EQ(page.ownRank, 2);
    EXPECT_EQ(page.players, 2);
    const auto mode = std::filesystem::status(gameA.Path() / NetworkLeaderboard::ACCOUNT_FILE).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the file holds the player's token";
}

TEST_F(NetworkClientTest, AReportMadeWhileTheServerIsDownIsSentWhenItAnswers) {
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    {
        NetworkLeaderboard game(web, url, gameA.Path(), "ann");
        game.retrySeconds = 0.05;
        bool failed = false;
        game.ReportScore(7, ServiceIds::leaderboard, [&](bool ok) { failed = !ok; });
        game.ReportScore(5, ServiceIds::leaderboard, {});
        ASSERT_TRUE(PollUntil(game, [&] { return failed; }));
        EXPECT_EQ(game.Unsent(), 7) << "the best unsent score is kept";
    }
    // The next run of the game still has it, and sends it once the server is up.
    LeaderboardProcess server(serverFolder.Path());
    ASSERT_GT(server.Start({"--port", std::to_string(port)}), 0) << server.Log();
    NetworkLeaderboard game(web, url, gameA.Path(), "ann");
    game.retrySeconds = 0.05;
    ASSERT_TRUE(PollUntil(game, [&] { return game.Unsent() == 0; }));
    EXPECT_EQ(Page(game).ownScore, 7);
}

}  // namespace
