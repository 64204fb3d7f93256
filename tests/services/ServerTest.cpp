// The leaderboard server as players and attackers see it: bad requests refused with a status and a
// log line, rate limits, the best score kept, the same ranks from both backends, a stop that loses
// no accepted score, and Redis going away.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "ServerProcesses.h"
#include "TempFolder.h"
#include "services/server/TokenSigner.h"

namespace {

using nlohmann::json;

// What a registration hands back. Both strings are empty when it failed, which tests can check
// through the id.
struct Player {
    std::string id;
    std::string token;
};

// Wraps one HTTP client for the server on this port and turns answers into plain values, so a lost
// connection becomes a status to compare. The load test gives each thread its own.
class Api {
public:
    explicit Api(int port) : client("127.0.0.1", port) {
        // Bounds the wait, in seconds, so a server that hangs fails a check and does not stall the
        // whole run.
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
    }
    Player Register(const std::string& name) {
        auto res = client.Post("/players", json{{"name", name}}.dump(), "application/json");
        // Only 201 counts as registered; no answer or another status gives the empty Player.
        if (!res || res->status != 201) return {};
        const json j = json::parse(res->body);
        return {j["player"], j["token"]};
    }
    // The status (0 when there was no answer) and the body.
    std::pair<int, json> Post(const std::string& path, const std::string& body) {
        auto res = client.Post(path.c_str(), body, "application/json");
        if (!res) return {0, {}};
        // Overwritten by each answered Post and empty when the header is absent. Get leaves it
        // alone, so it can be read after later Gets.
        lastRetryAfter = res->get_header_value("Retry-After");
        // With exceptions off, a body that is not JSON becomes a discarded value and the status
        // can still be checked.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    std::pair<int, json> Report(const Player& p, int score) {
        return Post("/scores", json{{"player", p.id}, {"token", p.token}, {"score", score}}.dump());
    }
    std::pair<int, json> Get(const std::string& path) {
        auto res = client.Get(path.c_str());
        if (!res) return {0, {}};
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    std::string lastRetryAfter;

private:
    httplib::Client client;
};

class ServerTest : public ::testing::Test {
protected:
    // Can be called again in one test: the database and key lie in the same folder, so the new
    // server finds the earlier scores. Stop the old server first, because replacing a running one
    // kills it with SIGKILL, not SIGTERM.
    void Start(std::vector<std::string> extra = {}) {
        server = std::make_unique<LeaderboardProcess>(temp.Path());
        ASSERT_GT(server->Start(std::move(extra)), 0) << server->Log();
        api = std::make_unique<Api>(server->Port());
    }
    void TearDown() override {
        // The server is null when Start never ran, as in a skipped test. Stopping one that has
        // already stopped does nothing.
        if (server) server->Stop();
    }
    // Declared first and so destroyed last: the folder outlives the server process that writes
    // into it.
    TempFolder temp;
    std::unique_ptr<LeaderboardProcess> server;
    std::unique_ptr<Api> api;
};

TEST_F(ServerTest, BadRequestsAreRefusedWithAStatusAndALogLine) {
    Start();
    const Player alice = api->Register("alice");
    const Player bob = api->Register("bob");
    ASSERT_FALSE(alice.id.empty());
    std::string key;
    // Reads the key file the running server was given, so the test can issue a token the server
    // accepts as signed but finds expired. The string passed along is printed if no signer comes
    // back.
    const auto signer = TokenSigner::FromKeyFile((temp.Path() / "scores.sqlite3.key").string(), key);
    ASSERT_TRUE(signer) << key;
    std::string forged = alice.token;
    // Changes exactly one character and keeps the length: a final '0' becomes '1', anything else
    // becomes '0'.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // The score is a json value, so text, a fraction, a bool and a huge integer can all be put
    // into an otherwise correct request.
    const auto body = [&](const json& score, const std::string& token) {
        return json{{"player", alice.id}, {"token", token}, {"score", score}}.dump();
    };
    // The status tells the kinds of refusal apart: 400 for a wrong shape or type, 422 for an
    // integer outside 1..91, 401 for a bad or expired token, 403 for a good token of someone else.
    // The huge score is the largest 64-bit unsigned value, still an integer, so it must fail on
    // range and not on type.
    const struct {
        const char* what;
        std::string path;
        std::string body;
        int status;
        const char* logged;
    } cases[] = {
        {"malformed JSON", "/scores", "{\"player\": ", 400, "not valid JSON"},
        {"not an object", "/scores", "[1, 2]", 400, "not a JSON object"},
        {"score as text", "/scores", body("12", alice.token), 400, "\"score\" has the wrong type"},
        {"score as a fraction", "/scores", body(12.5, alice.token), 400, "\"score\" has the wrong type"},
        {"score as a bool", "/scores", body(true, alice.token), 400, "\"score\" has the wrong type"},
        {"huge score", "/scores", body(std::uint64_t{18446744073709551615ULL}, alice.token), 422, "between 1 and 91"},
        {"score past the last level", "/scores", body(92, alice.token), 422, "between 1 and 91"},
        {"negative score", "/scores", body(-5, alice.token), 422, "between 1 and 91"},
        {"missing field", "/scores", json{{"player", alice.id}, {"score", 3}}.dump(), 400, "missing field \"token\""},
        {"unknown field", "/scores",
         json{{"player", alice.id}, {"token", alice.token}, {"score", 3}, {"admin", true}}.dump(), 400,
         "unknown field"},
        {"forged token", "/scores", body(5, forged), 401, "signature is wrong"},
        {"expired token", "/scores", body(5, signer->Issue(alice.id, 1000)), 401, "expired"},
        {"another player's token", "/scores", body(5, bob.token), 403, "another player"},
        {"a body of 1 MB", "/scores", std::string(1 << 20, 'x'), 413, "413"},
        {"a name with a control character", "/players", json{{"name", "a\nb"}}.dump(), 400, "printable"},
    };
    // One server takes all the cases in a row, so a refusal must leave it able to answer the next.
    for (const auto& c : cases) {
        const auto [status, answer] = api->Post(c.path, c.body);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_TRUE(server->LogShows(c.logged)) << c.what << "\n" << server->Log();
    }
    EXPECT_EQ(api->Get("/leaderboard?limit=0").first, 400);
    // Digits followed by a letter must be refused, not read as 5.
    EXPECT_EQ(api->Get("/leaderboard?limit=5x").first, 400);
    EXPECT_EQ(api->Get("/players/nothex/rank").first, 400);
    // An id of the right form that belongs to nobody is 404, while the malformed one above is 400.
    EXPECT_EQ(api->Get("/players/" + std::string(32, 'a') + "/rank").first, 404);
    const auto [status, board] = api->Get("/leaderboard");
    EXPECT_EQ(status, 200) << "still serving after every refusal";
    EXPECT_TRUE(board["top"].empty()) << "no refused score was stored";
}

TEST_F(ServerTest, TheKeyFileIsPrivateAndNeverLogged) {
    Start();
    const std::filesystem::path key = temp.Path() / "scores.sqlite3.key";
    // The mask keeps just the read, write and execute bits, which must come to 0600.
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string secret = ReadFile(key);
    // Also guards the search below: an empty string is found at position 0 of any log.
    ASSERT_EQ(secret.size(), TokenSigner::KEY_BYTES);
    // Makes the server issue a token before its log is searched for the key.
    api->Register("alice");
    EXPECT_EQ(server->Log().find(secret), std::string::npos);
    server->Stop();
    // Turns 0600 into 0640. The next server must then exit without printing a port, which Start
    // reports as 0, and its log must name the remedy.
    std::filesystem::permissions(key, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    LeaderboardProcess again(temp.Path());
    EXPECT_EQ(again.Start(), 0);
    EXPECT_NE(again.Log().find("chmod 600"), std::string::npos) << again.Log();
}

TEST_F(ServerTest, TheBestScoreIsKeptAndRanked) {
    Start();
    const Player alice = api->Register("alice");
    const Player bob = api->Register("bob");
    EXPECT_EQ(api->Report(alice, 30).second["rank"], 1);
    // The answer to a lower score carries the best one kept, so 20 comes back as 30.
    auto [status, answer] = api->Report(alice, 20);
    EXPECT_EQ(status, 200) << "a lower score is accepted";
    EXPECT_EQ(answer["score"], 30) << "and ignored";
    EXPECT_EQ(api->Report(alice, 30).second["score"], 30) << "a replayed report changes nothing";
    EXPECT_EQ(api->Report(bob, 40).second["rank"], 1);
    // Bob's 40 has pushed alice from rank 1 to 2 without a new report from her.
    const json rank = api->Get("/players/" + alice.id + "/rank").second;
    EXPECT_EQ(rank["rank"], 2);
    EXPECT_EQ(rank["players"], 2);
    const json top = api->Get("/leaderboard?limit=10").second["top"];
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]["name"], "bob");
    EXPECT_EQ(top[1]["score"], 30);
}

TEST_F(ServerTest, RateLimitsAnswer429WithRetryAfter) {
    // A rate of 0 turns that limit off, so only the player limit can refuse here.
    Start({"--player-rate", "1", "--address-rate", "0"});
    const Player alice = api->Register("alice");
    int refused = 0;
    // Five of the eight reports pass and three are refused. They must follow each other quickly,
    // since a pause would earn another accepted report and lower the count.
    for (int i = 0; i < 8; ++i) refused += api->Report(alice, 1).first == 429 ? 1 : 0;
    EXPECT_EQ(refused, 3) << "a burst of five seconds' worth, then refusals";
    EXPECT_EQ(api->lastRetryAfter, "1");
    EXPECT_TRUE(server->LogShows("429 too many reports from this player"));
    server->Stop();

    // The address limit allows no such burst: the first of five requests passes and the other four
    // get 429.
    Start({"--address-rate", "1"});
    int limited = 0;
    for (int i = 0; i < 5; ++i) limited += api->Get("/leaderboard").first == 429 ? 1 : 0;
    EXPECT_EQ(limited, 4) << "one request a second from one address";
}

TEST_F(ServerTest, ASlowClientIsCutOffWhileOthersAreServed) {
    Start({"--timeout", "1"});
    // A raw socket is used because the HTTP client sends whole requests, and this test needs one
    // that stops halfway.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server->Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The blank line that ends the headers is left out, so the server has to keep waiting for the
    // rest.
    const std::string partial = "POST /scores HTTP/1.1\r\nHost: x\r\n";
    ::send(s, partial.data(), partial.size(), 0);
    EXPECT_EQ(api->Get("/leaderboard").first, 200) << "the slow one holds no one else up";
    // Three seconds outlast the server's timeout of one, and keep recv from blocking forever.
    timeval wait{3, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Zero-filled and read one byte short, so the text is terminated however much arrives.
    char buffer[256] = {};
    const ssize_t got = ::recv(s, buffer, sizeof buffer - 1, 0);
    // Closing without a word, where recv gives 0, and a 4xx answer are both accepted; a 200 would
    // fail.
    EXPECT_TRUE(got <= 0 || std::string(buffer).rfind("HTTP/1.1 4", 0) == 0)
        << "cut off after the timeout, not served: " << buffer;
    ::close(s);
}

TEST_F(ServerTest, SigtermDuringLoadLosesNoAcceptedScore) {
    // Both limits are off because eight clients on one address may send up to 8 x 91 = 728
    // reports.
    Start({"--player-rate", "0", "--address-rate", "0"});
    std::vector<Player> players;
    for (int i = 0; i < 8; ++i) players.push_back(api->Register("p" + std::to_string(i)));
    std::mutex lock;
    // Shared by the client threads and written under the lock. It holds only scores the server
    // answered with 200.
    std::map<std::string, int> acceptedBest;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (std::size_t t = 0; t < players.size(); ++t) {
        clients.emplace_back([&, t] {
            // Each thread has its own client, so the reports really overlap.
            Api mine(server->Port());
            for (int score = 1; score <= 91; ++score) {
                // Once the server goes, the status is 0 or an error and the thread ends. Scores
                // only rise, so the last one accepted is also the player's best.
                if (mine.Report(players[t], score).first != 200) return;
                answered.fetch_add(1);
                const std::lock_guard guard(lock);
                acceptedBest[players[t].id] = score;
            }
        });
    }
    // Waits for 100 of the possible 728 answers, so the signal arrives while clients are still
    // sending.
    WaitFor([&] { return answered.load() >= 100; });
    // A process ended by the signal itself would give 128 + 15 = 143; 0 means the server handled
    // SIGTERM and exited on its own.
    EXPECT_EQ(server->Stop(SIGTERM), 0) << "a clean stop";
    // All writers must be finished before the map is read below without the lock.
    for (auto& c : clients) c.join();
    EXPECT_NE(server->Output().find("stopped;"), std::string::npos);
    Start();
    for (const Player& p : players) {
        const json rank = api->Get("/players/" + p.id + "/rank").second;
        // At least, not equal: a score may have been stored just before the stop without its
        // answer reaching the client.
        EXPECT_GE(rank["score"].get<int>(), acceptedBest[p.id]) << "every answered score is still there";
    }
}

class RedisServerTest : public ServerTest {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once but TearDown still runs, which is why the pointers there are
        // checked.
        if (!RedisProcess::Available()) GTEST_SKIP() << "redis-server is missing: run tools/ensure-packages.sh";
        redisFolder = std::make_unique<TempFolder>();
        redis = std::make_unique<RedisProcess>(redisFolder->Path());
        ASSERT_TRUE(redis->Start());
    }
    void TearDown() override {
        // The server stops first, while its store is still reachable; Redis follows.
        ServerTest::TearDown();
        if (redis) redis->Stop();
    }
    // Declared before the process, so the folder is removed only after Redis has ended.
    std::unique_ptr<TempFolder> redisFolder;
    std::unique_ptr<RedisProcess> redis;
};

// Names, scores and ranks as the board shows them, without the random ids.
std::vector<std::string> Board(Api& api) {
    std::vector<std::string> rows;
    const json top = api.Get("/leaderboard?limit=100").second["top"];
    // A row reads like "ben:25#3": name, score, rank.
    for (const json& row : top)
        rows.push_back(row["name"].get<std::string>() + ":" + std::to_string(row["score"].get<int>()) + "#" +
                       std::to_string(row["rank"].get<int>()));
    // Players with equal scores may be listed in a different order by each backend; sorting the
    // text leaves only real differences.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(RedisServerTest, BothBackendsRankTheSameReportsAlike) {
    // The bests are eve 91, ann 40, and ben, cat and dan at 25 each. The three share rank 3, ben's
    // later 12 is ignored and dan climbs from 3 to 25.
    const struct {
        const char* name;
        int score;
    } reports[] = {{"ann", 10}, {"ben", 25}, {"cat", 25}, {"dan", 3},
                   {"ann", 40}, {"ben", 12}, {"eve", 91}, {"dan", 25}};
    std::vector<std::vector<std::string>> boards;
    // SQLite runs first, then Redis. Each starts empty, as its data lies in a folder of its own.
    for (const bool useRedis : {false, true}) {
        Start(useRedis ? std::vector<std::string>{"--redis", redis->Address(), "--player-rate", "0"}
                       : std::vector<std::string>{"--player-rate", "0"});
        std::map<std::string, Player> players;
        for (const auto& r : reports) {
            // Registers a name at its first report only, so eight reports come from five players;
            // registering again would add a second ann.
            if (!players.contains(r.name)) players[r.name] = api->Register(r.name);
            EXPECT_EQ(api->Report(players[r.name], r.score).first, 200) << r.name;
        }
        boards.push_back(Board(*api));
        EXPECT_EQ(api->Get("/players/" + players["dan"].id + "/rank").second["rank"], 3)
            << (useRedis ? "redis" : "sqlite");
        server->Stop();
    }
    EXPECT_EQ(boards[0], boards[1]);
    // Two empty boards would also be equal, so the number of players is checked too.
    EXPECT_EQ(boards[0].size(), 5u);
}

TEST_F(RedisServerTest, RedisGoingAwayIsSurvivedAndScoresComeBack) {
    Start({"--redis", redis->Address(), "--player-rate", "0"});
    const Player alice = api->Register("alice");
    ASSERT_EQ(api->Report(alice, 10).first, 200);
    // The running server knows Redis by this address, so the restart must use the same port;
    // without it, Start would pick a new one.
    const int port = redis->Port();
    redis->Stop();
    // With the store gone, the server must answer 503 and a Retry-After instead of hanging or
    // exiting.
    const auto [status, answer] = api->Report(alice, 20);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(api->lastRetryAfter, "1");
    EXPECT_TRUE(server->LogShows("score store unavailable")) << server->Log();
    // Redis reads its append-only file again on this start, and the leaderboard server is not
    // restarted.
    ASSERT_TRUE(redis->Start(port));
    EXPECT_EQ(api->Report(alice, 20).second["score"], 20) << "the same server goes on once Redis is back";
    EXPECT_EQ(api->Get("/players/" + alice.id + "/rank").second["score"], 20);
}

}  // namespace
