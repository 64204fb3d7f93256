// The game's leaderboard client against servers that misbehave: no answer of any shape ends the
// game or loses a report, the main thread never waits for the network, quitting cuts off a request
// in flight, the account file stays whole, and tokens are renewed rather than thrown away.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "FakeLeaderboard.h"
#include "QuietLog.h"
#include "TempFolder.h"
#include "leaderboard/NetworkLeaderboard.h"
#include "leaderboard/ServiceIds.h"
#include "platform/net/UrlFetcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using Then = FakeAnswer::Then;

template <class F>
bool PollUntil(NetworkLeaderboard& game, F ready, double seconds = 10.0) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        game.Poll();
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ready();
}

nlohmann::json AccountOnDisk(const TempFolder& folder) {
    std::ifstream in(folder / NetworkLeaderboard::ACCOUNT_FILE);
    return nlohmann::json::parse(in, nullptr, false);
}

int LogLinesWith(const std::string& fragment) {
    int n = 0;
    for (const auto& line : eng::Log::Recent()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

class HostileServerTest : public QuietLogTest {
protected:
    net::UrlFetcher web{ICERUB_NET_MODULE};
    TempFolder folder;
};

// Each case's misbehaviour answers the first requests it applies to, then the server behaves. The
// game reports three clears meanwhile; the best of them must reach the board.
TEST_F(HostileServerTest, NoAnswerEndsTheGameOrLosesAReport) {
    const std::string tenMegabytes = R"({"player":"p9","token":"t9","pad":")" + std::string(10 << 20, 'x') + "\"}";
    const struct {
        const char* what;
        const char* path;  // the request it answers, or any when null
        int times;
        FakeAnswer answer;
        double leastGap;  // seconds the client must wait before the next request
    } cases[] = {
        {"wrong types", nullptr, 2, {HttpAnswer(201, R"({"player":5,"token":null})")}, 0},
        {"a missing field", nullptr, 2, {HttpAnswer(201, R"({"player":"p7"})")}, 0},
        {"nulls", nullptr, 2, {HttpAnswer(201, R"({"player":null,"token":"t","expires":null})")}, 0},
        {"a player id that is a path", nullptr, 1, {HttpAnswer(201, R"({"player":"../x y","token":"t"})")}, 0},
        {"an array", nullptr, 1, {HttpAnswer(201, "[1,2]")}, 0},
        {"a score answer of the wrong shape", "/scores", 2, {HttpAnswer(200, R"({"score":"4"})")}, 0},
        {"a board row of the wrong shape", "/leaderboard", 1, {HttpAnswer(200, R"({"top":[{"rank":"1"}]})")}, 0},
        {"a 10 MB body", nullptr, 1, {HttpAnswer(201, tenMegabytes)}, 0},
        {"a body that never ends",
         nullptr,
         1,
         {"HTTP/1.1 201 Created\r\nContent-Length: 1000000000\r\n\r\n{", Then::Drip},
         0},
        {"headers that never end", nullptr, 1, {"HTTP/1.1 201 Created\r\nX-Slow: ", Then::Drip}, 0},
        {"not JSON", nullptr, 2, {HttpAnswer(201, "<html>hello</html>")}, 0},
        {"not HTTP", nullptr, 2, {std::string("\x00\xff\x13garbage\r\n\r\n", 15)}, 0},
        {"500", nullptr, 2, {HttpAnswer(500, R"({"error":"internal"})")}, 0},
        {"500 with Retry-After", nullptr, 1, {HttpAnswer(500, "{}", "Retry-After: 1\r\n")}, 0.9},
        {"429", "/scores", 2, {HttpAnswer(429, R"({"error":"slow down"})")}, 0},
        {"429 with Retry-After", "/scores", 1, {HttpAnswer(429, "{}", "Retry-After: 1\r\n")}, 0.9},
        {"429 asking for a day", "/scores", 1, {HttpAnswer(429, "{}", "Retry-After: 86400\r\n")}, 0.9},
        {"429 with a date", "/scores", 1, {HttpAnswer(429, "{}", "Retry-After: Fri, 31 Dec 1999 23:59:59 GMT\r\n")}, 0},
        {"accepted and never answered", nullptr, 1, {"", Then::Hold}, 0},
        {"a reset connection", nullptr, 2, {"", Then::Reset}, 0},
        {"a reset after half an answer", "/scores", 1, {"HTTP/1.1 200 OK\r\nContent-Len", Then::Reset}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::ClearRecent();
        FakeBoard board;
        int misbehaved = 0;
        FakeServer server([&](const FakeRequest& req) {
            const bool applies = !c.path || req.path.rfind(c.path, 0) == 0;
            if (applies && misbehaved < c.times) {
                ++misbehaved;
                return c.answer;
            }
            return board.Answer(req);
        });
        std::optional<LeaderboardPage> page;
        {
            NetworkLeaderboard game(web, server.Url(), folder.Path(), "ann");
            game.retrySeconds = 0.02;
            game.longestRetrySeconds = 1.0;
            game.requestSeconds = 0.5;
            for (int score : {2, 3, 4}) {
                game.ReportScore(score, ServiceIds::leaderboard, {});
                game.Poll();
            }
            ASSERT_TRUE(PollUntil(game, [&] { return game.Unsent() == 0; })) << "still waiting: " << game.Unsent();
            game.LoadPage(ServiceIds::leaderboard, 50, [&](LeaderboardPage p) { page = std::move(p); });
            ASSERT_TRUE(PollUntil(game, [&] { return page.has_value(); }));
            if (!page->problem.empty()) {  // a page that could not be read is shown as such, and read again
                page.reset();
                game.LoadPage(ServiceIds::leaderboard, 50, [&](LeaderboardPage p) { page = std::move(p); });
                ASSERT_TRUE(PollUntil(game, [&] { return page.has_value(); }));
            }
        }
        const int tried = server.Requests();
        const int lost = 4 - board.BestOfAll();
        testing::Test::RecordProperty(c.what, "tried " + std::to_string(tried) + ", refused " +
                                                  std::to_string(misbehaved) + ", lost " + std::to_string(lost));
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(misbehaved, c.times);
        EXPECT_EQ(board.registrations, 1) << "a bad answer is no reason to throw the account away";
        ASSERT_EQ(page->top.size(), 1u) << page->problem;
        EXPECT_EQ(page->top[0].score, 4);
        EXPECT_TRUE(page->top[0].own);
        EXPECT_LE(LogLinesWith("cannot read"), 1) << "a misfit is logged once";
        const nlohmann::json account = AccountOnDisk(folder);
        EXPECT_EQ(account.value("player", ""), "p1");
        EXPECT_EQ(account.value("unsent", -1), 0);
        if (c.leastGap > 0) {
            const auto at = server.Arrivals();
            bool waited = false;
            for (std::size_t i = 1; i < at.size(); ++i) {
                waited = waited || std::chrono::duration<double>(at[i] - at[i - 1]).count() >= c.leastGap;
            }
            EXPECT_TRUE(waited) << "Retry-After was not honoured";
        }
        std::filesystem::remove(folder / NetworkLeaderboard::ACCOUNT_FILE);
    }
}

// A newer server's extra fields are no misfit: nothing is refused or sent twice.
TEST_F(HostileServerTest, ExtraFieldsAreIgnored) {
    FakeBoard board;
    board.extraField = "colour";
    FakeServer server([&](const FakeRequest& req) { return board.Answer(req); });
    NetworkLeaderboard game(web, server.Url(), folder.Path(), "ann");
    bool ok = false;
    game.ReportScore(6, ServiceIds::leaderboard, [&](bool sent) { ok = sent; });
    ASSERT_TRUE(PollUntil(game, [&] { return ok; }));
    EXPECT_EQ(server.Requests(), 2) << "one registration, one report";
    EXPECT_EQ(board.BestOfAll(), 6);
    EXPECT_TRUE(eng::Log::Recent().empty());
}

// A request held by the server never holds the main thread, and quitting cuts it off: the request
// deadline is a minute here, so only the cut can end it within half of that.
TEST_F(HostileServerTest, QuittingCutsOffARequestHeldByTheServer) {
    const struct {
        const char* what;
        FakeAnswer answer;
    } cases[] = {
        {"silent", {"", Then::Hold}},
        {"dripping headers", {"HTTP/1.1 201 Created\r\nX-Slow: ", Then::Drip}},
        {"dripping a body", {"HTTP/1.1 201 Created\r\nContent-Length: 1000000000\r\n\r\n{", Then::Drip}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server([&](const FakeRequest&) { return c.answer; });
        auto game = std::make_unique<NetworkLeaderboard>(web, server.Url(), folder.Path(), "ann");
        game->requestSeconds = 60;
        bool answered = false;
        std::optional<LeaderboardPage> page;
        game->ReportScore(9, ServiceIds::leaderboard, [&](bool) { answered = true; });
        game->LoadPage(ServiceIds::leaderboard, 50, [&](LeaderboardPage p) { page = std::move(p); });
        ASSERT_TRUE(PollUntil(*game, [&] { return server.Requests() == 1; }));
        for (int frame = 0; frame < 100; ++frame) game->Poll();
        // The main thread came back while the server still held the request.
        EXPECT_EQ(server.Open(), 1);
        EXPECT_FALSE(answered);
        EXPECT_FALSE(page.has_value());

        const auto asked = Clock::now();
        game.reset();
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 30.0);
        EXPECT_EQ(AccountOnDisk(folder).value("unsent", 0), 9) << "the report waits on disk for the next run";
        std::filesystem::remove(folder / NetworkLeaderboard::ACCOUNT_FILE);
    }
}

// Hundreds of changes to the account, each answered in its own time, leave one whole file and no
// staged copy behind.
TEST_F(HostileServerTest, TheAccountFileHasOneWriter) {
    FakeBoard board;
    FakeServer server([&](const FakeRequest& req) { return board.Answer(req); });
    {
        NetworkLeaderboard game(web, server.Url(), folder.Path(), "ann");
        game.retrySeconds = 0;
        for (int i = 0; i < 400; ++i) {
            game.ReportScore(1 + i % 91, ServiceIds::leaderboard, {});
            game.Poll();
        }
        ASSERT_TRUE(PollUntil(game, [&] { return game.Unsent() == 0; }));
    }
    EXPECT_EQ(LogLinesWith("cannot"), 0);
    const nlohmann::json account = AccountOnDisk(folder);
    EXPECT_EQ(account.value("player", ""), "p1");
    EXPECT_EQ(account.value("unsent", -1), 0);
    EXPECT_EQ(board.BestOfAll(), 91);
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(NetworkLeaderboard::ACCOUNT_FILE) + ".tmp")));
}

// Tokens run out after days: one near its end is renewed before a report, an expired one after the
// server says so, and only a refused renewal makes a new player.
TEST_F(HostileServerTest, TokensAreRenewedAndOnlyARefusalStartsANewAccount) {
    constexpr long long DAY = 24 * 3600;
    const struct {
        const char* what;
        long long tokenSeconds;
        bool expireAfterFirst;  // the server ends every token after the first report
        bool renewals;
        int renewed;
        int registrations;
    } cases[] = {
        {"a week left: nothing to renew", 7 * DAY, false, true, 0, 1},
        {"one day left: renewed before the report", DAY, false, true, 1, 1},
        {"expired on the server: renewed after its 401", 7 * DAY, true, true, 1, 1},
        {"renewal refused: a new account", 7 * DAY, true, false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBoard board;
        board.tokenSeconds = c.tokenSeconds;
        board.renewals = c.renewals;
        FakeServer server([&](const FakeRequest& req) { return board.Answer(req); });
        {
            NetworkLeaderboard game(web, server.Url(), folder.Path(), "ann");
            game.retrySeconds = 0.02;
            bool sent = false;
            game.ReportScore(3, ServiceIds::leaderboard, [&](bool ok) { sent = ok; });
            ASSERT_TRUE(PollUntil(game, [&] { return sent; }));
        }
        const int renewedBefore = board.renewed;
        if (c.expireAfterFirst) board.ExpireTokens();
        {
            // The next run of the game starts from the account file.
            NetworkLeaderboard game(web, server.Url(), folder.Path(), "ann");
            game.retrySeconds = 0.02;
            game.ReportScore(5, ServiceIds::leaderboard, {});
            ASSERT_TRUE(PollUntil(game, [&] { return game.Unsent() == 0; }));
        }
        EXPECT_EQ(board.renewed - renewedBefore, c.renewed);
        EXPECT_EQ(board.registrations, c.registrations);
        const nlohmann::json account = AccountOnDisk(folder);
        const std::string player = account.value("player", "");
        EXPECT_EQ(board.best[player], 5);
        EXPECT_EQ(player, "p" + std::to_string(c.registrations));
        const long long expires = account.value("expires", 0LL);
        EXPECT_GT(expires,
                  std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count())
            << "the account file keeps when the token runs out";
        std::filesystem::remove(folder / NetworkLeaderboard::ACCOUNT_FILE);
    }
}

}  // namespace
