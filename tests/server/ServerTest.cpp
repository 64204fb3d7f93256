// The leaderboard server as players and attackers see it: bad requests refused with a status and a
// log line, malformed HTTP refused at once, slow clients cut off without holding anyone up, rate
// limits, climbs faster than the game, token refresh, the best score kept, the same ranks from both
// backends, a stop that loses no accepted score, and Redis going away.
#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "ServerProcesses.h"
#include "TempFolder.h"
#include "server/ServerOptions.h"
#include "server/TokenSigner.h"

namespace {

using nlohmann::json;

// The id and token that a new registration hands back. Both stay empty when registration failed,
// so a test can check `id.empty()` before using them.
struct Player {
    std::string id;
    std::string token;
};

class Api {
public:
    // The timeouts turn a server that hangs into a failed check: a call gives up after 2 s without
    // a connection, or 5 s without data, and then reports status 0.
    explicit Api(int port) : client("127.0.0.1", port) {
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
    }
    // Anything but a 201 gives an empty Player instead of failing here, so the caller decides
    // whether that matters. The answer must carry "player" and "token" as strings, since the
    // conversion from JSON throws otherwise.
    Player Register(const std::string& name) {
        auto res = client.Post("/players", json{{"name", name}}.dump(), "application/json");
        if (!res || res->status != 201) return {};
        const json j = json::parse(res->body);
        return {j["player"], j["token"]};
    }
    // The status (0 when there was no answer) and the body.
    std::pair<int, json> Post(const std::string& path, const std::string& body) {
        auto res = client.Post(path.c_str(), body, "application/json");
        if (!res) return {0, {}};
        // Overwritten by each answered Post, and empty when the answer has no such header.
        // Register, Get and a Post without an answer leave the earlier value, so read it right
        // after the Post it belongs to.
        lastRetryAfter = res->get_header_value("Retry-After");
        // Parsed with exceptions off: a body that is not JSON becomes a discarded value, and the
        // test can still check the status.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    std::pair<int, json> Report(const Player& p, int score) {
        return Post("/scores", json{{"player", p.id}, {"token", p.token}, {"score", score}}.dump());
    }
    std::pair<int, json> Refresh(const std::string& id, const std::string& token) {
        return Post("/players/" + id + "/token", json{{"token", token}}.dump());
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

// A raw connection to the server from one of the loopback addresses (127.0.0.1 to 127.255.255.254
// all reach this machine, so a test can be many clients).
class RawClient {
public:
    RawClient(int port, const std::string& from = "127.0.0.1") {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient() { ::close(fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // MSG_NOSIGNAL makes a write to a closed connection return an error, where SIGPIPE would end
    // the whole test program. True means that the kernel took at least some bytes, not that the
    // server has read them.
    bool Send(const std::string& bytes) { return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // Everything received until the server closes or `seconds` pass; `closed` tells which.
    std::string Receive(double seconds, bool* closed = nullptr) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        bool ended = false;
        while (!ended) {
            // Worked out anew each round, so that `seconds` bounds the whole call. With a fixed
            // wait per poll, a server sending a little at a time could keep the loop going.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset. Both count
            // as closed by the server; only running out of time, or a failing poll, leaves `ended`
            // false.
            if (n <= 0)
                ended = true;
            else
                got.append(buffer, static_cast<std::size_t>(n));
        }
        if (closed) *closed = ended;
        return got;
    }
    bool connected = false;

private:
    int fd = -1;
};

// The status of the first answer in raw bytes, 0 when there is none.
int StatusOf(const std::string& answer) {
    // rfind with position 0 is a prefix test. The prefix is 9 characters long, so "HTTP/1.1 431
    // ..." is read from the 4 and gives 431, atoi stopping at the space.
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

// Start is called by each test, not by SetUp, because the tests need different options. It may be
// called again after a Stop: the folder stays the same, so the new server finds the database and
// key file of the one before. Members are destroyed in reverse order, so the client and the server
// go before the folder.
class ServerTest : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        server = std::make_unique<LeaderboardProcess>(temp.Path());
        ASSERT_GT(server->Start(std::move(extra)), 0) << server->Log();
        api = std::make_unique<Api>(server->Port());
    }
    void TearDown() override {
        // A SIGTERM here lets the server end in its own way before ChildProcess's destructor would
        // use SIGKILL. If the test has already stopped it, this does nothing, as the pid is then
        // -1.
        if (server) server->Stop();
    }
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
    // Reads the key file the running server uses, so the test can issue tokens with a valid
    // signature and an expiry of its choice. `key` receives the reason on failure, not the key.
    const auto signer = TokenSigner::FromKeyFile((temp.Path() / "scores.sqlite3.key").string(), key);
    ASSERT_TRUE(signer) << key;
    std::string forged = alice.token;
    // Changes the last character to one that is sure to differ: '0' becomes '1', anything else
    // becomes '0'. The length stays the same, so the refusal is about the signature.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // Takes the score as JSON, not as an int, so that the cases can put text, a fraction, a bool
    // or a number beyond 64-bit signed range in the same field.
    const auto body = [&](const json& score, const std::string& token) {
        return json{{"player", alice.id}, {"token", token}, {"score", score}}.dump();
    };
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
        {"a new player without a body", "/players", "", 400, "not valid JSON"},
        {"a new player without a name", "/players", "{}", 400, "missing field \"name\""},
    };
    // A token with a wrong signature or a past expiry gets 401, while bob's valid token used for
    // alice gets 403: he is known, but may not report for her.
    for (const auto& c : cases) {
        const auto [status, answer] = api->Post(c.path, c.body);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_TRUE(server->LogShows(c.logged)) << c.what << "\n" << server->Log();
    }
    // The game tells an expired token from a forged one by these exact words.
    EXPECT_EQ(api->Post("/scores", body(5, signer->Issue(alice.id, 1000))).second,
              json({{"error", "token has expired"}}));
    EXPECT_EQ(api->Get("/leaderboard?limit=0").first, 400);
    EXPECT_EQ(api->Get("/leaderboard?limit=5x").first, 400);
    EXPECT_EQ(api->Get("/players/nothex/rank").first, 400);
    // 32 times 'a' has the form of an id but belongs to nobody, hence 404. "nothex" above fails on
    // its form and gets 400.
    EXPECT_EQ(api->Get("/players/" + std::string(32, 'a') + "/rank").first, 404);
    const auto [status, board] = api->Get("/leaderboard");
    EXPECT_EQ(status, 200) << "still serving after every refusal";
    EXPECT_TRUE(board["top"].empty()) << "no refused score was stored";
}

TEST_F(ServerTest, TheKeyFileIsPrivateAndNeverLogged) {
    Start();
    const std::filesystem::path key = temp.Path() / "scores.sqlite3.key";
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string secret = ReadFile(key);
    // Checked first, because searching the log for an empty or shortened string would say nothing
    // about the key.
    ASSERT_EQ(secret.size(), TokenSigner::KEY_BYTES);
    api->Register("alice");
    EXPECT_EQ(server->Log().find(secret), std::string::npos);
    server->Stop();
    // One extra permission bit, group read, is enough for the next start to be refused. Start then
    // returns 0 without using up its 5 s, since its wait also ends when the process has exited.
    std::filesystem::permissions(key, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    // Uses the same folder, and so the same key file. Its start truncates server.err, so the log
    // read below holds the second run alone.
    LeaderboardProcess again(temp.Path());
    EXPECT_EQ(again.Start(), 0);
    EXPECT_NE(again.Log().find("chmod 600"), std::string::npos) << again.Log();
}

TEST_F(ServerTest, TheBestScoreIsKeptAndRanked) {
    // A player rate of 0 turns that limit off; otherwise the quick reports below could be answered
    // with 429.
    Start({"--player-rate", "0"});
    const Player alice = api->Register("alice");
    const Player bob = api->Register("bob");
    EXPECT_EQ(api->Report(alice, 30).second["rank"], 1);
    auto [status, answer] = api->Report(alice, 20);
    EXPECT_EQ(status, 200) << "a lower score is accepted";
    // The answer carries the stored best, not the number just sent: after 30, a report of 20 still
    // answers 30.
    EXPECT_EQ(answer["score"], 30) << "and ignored";
    EXPECT_EQ(api->Report(alice, 30).second["score"], 30) << "a replayed report changes nothing";
    EXPECT_EQ(api->Report(bob, 40).second["rank"], 1);
    const json rank = api->Get("/players/" + alice.id + "/rank").second;
    EXPECT_EQ(rank["rank"], 2);
    EXPECT_EQ(rank["players"], 2);
    const json top = api->Get("/leaderboard?limit=10").second["top"];
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]["name"], "bob");
    EXPECT_EQ(top[1]["score"], 30);
}

TEST_F(ServerTest, RateLimitsAnswer429WithRetryAfter) {
    // The address limit is off here, so every 429 in this part comes from the player limit.
    Start({"--player-rate", "2", "--address-rate", "0"});
    const Player alice = api->Register("alice");
    int passed = 0;
    const auto burst = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) passed += api->Report(alice, 1).first == 200 ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - burst).count();
    // The bound grows with the time the burst really took, so a slow machine doesn't fail the
    // test. If the 20 reports take 0.3 s, 2 pass at once and ceil(0.6) = 1 more may follow, which
    // makes 3 at most.
    EXPECT_LE(passed, 2 + static_cast<int>(std::ceil(seconds * 2))) << "a second's worth, then the rate";
    EXPECT_GE(passed, 2);
    // Holds the header of the twentieth report, which is expected to be among the refused ones.
    EXPECT_EQ(api->lastRetryAfter, "1");
    EXPECT_TRUE(server->LogShows("429 too many reports from this player"));
    server->Stop();

    Start({"--address-rate", "1"});
    int limited = 0;
    // The first request uses up the allowance of 1 and the other four are refused, provided that
    // all five fall within a second.
    for (int i = 0; i < 5; ++i) limited += api->Get("/leaderboard").first == 429 ? 1 : 0;
    EXPECT_EQ(limited, 4) << "one request a second from one address";
}

// A page in a browser reaches the server only from an origin it was told to allow: the preflight
// says yes to those alone, answers carry the origin back (never credentials), and a page from
// anywhere else gets no header the browser would pass its script.
TEST_F(ServerTest, BrowsersAreAnsweredOnlyForTheOriginsAllowed) {
    // The option is given twice, and both origins must be accepted: the cases below use each of
    // them. Port 8081 differs from the allowed origin in its port alone and is refused.
    Start({"--allow-origin", "http://127.0.0.1:8080", "--allow-origin", "https://game.example"});
    httplib::Client raw("127.0.0.1", server->Port());
    const struct {
        const char* method;
        const char* origin;  // none when null
        int status;
        const char* allowOrigin;  // the Access-Control-Allow-Origin expected; "" for none
    } cases[] = {
        {"OPTIONS", "http://127.0.0.1:8080", 204, "http://127.0.0.1:8080"},
        {"OPTIONS", "https://game.example", 204, "https://game.example"},
        {"OPTIONS", "http://127.0.0.1:8081", 403, ""},
        {"OPTIONS", "null", 403, ""},
        {"GET", "http://127.0.0.1:8080", 200, "http://127.0.0.1:8080"},
        {"GET", "http://evil.example", 200, ""},
        {"GET", nullptr, 200, ""},
        {"POST", "https://game.example", 201, "https://game.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " from " + (c.origin ? c.origin : "no page"));
        httplib::Request req;
        req.method = c.method;
        // The preflight goes to /players, the same path as the POST it would precede.
        req.path = std::string(c.method) == "GET" ? "/leaderboard" : "/players";
        if (c.origin) req.set_header("Origin", c.origin);
        if (req.method == "OPTIONS") {
            req.set_header("Access-Control-Request-Method", "POST");
            req.set_header("Access-Control-Request-Headers", "content-type");
        }
        if (req.method == "POST") {
            req.body = R"({"name":"page"})";
            req.set_header("Content-Type", "application/json");
        }
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        // The generic send lets one loop handle all three methods, OPTIONS included, with headers
        // set by hand.
        ASSERT_TRUE(raw.send(req, res, error)) << httplib::to_string(error);
        EXPECT_EQ(res.status, c.status);
        // A missing header reads as an empty string, so the same comparison also checks that a
        // foreign origin gets no header. Its GET is still answered with 200, since it is the
        // browser that withholds the answer from the page's script.
        EXPECT_EQ(res.get_header_value("Access-Control-Allow-Origin"), c.allowOrigin);
        EXPECT_FALSE(res.has_header("Access-Control-Allow-Credentials"));
        const bool allowed = *c.allowOrigin != 0;
        if (allowed && req.method == "OPTIONS") {
            EXPECT_NE(res.get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
            EXPECT_EQ(res.get_header_value("Access-Control-Allow-Headers"), "Content-Type");
        }
        if (allowed && req.method != "OPTIONS") {
            EXPECT_EQ(res.get_header_value("Access-Control-Expose-Headers"), "Retry-After");
            // The answer differs by origin, so a cache must not give one origin's copy to another.
            // With "*" further down, the answer is the same for all and the header is absent.
            EXPECT_EQ(res.get_header_value("Vary"), "Origin");
        }
    }
    EXPECT_TRUE(server->LogShows("refused a preflight"));
    server->Stop();

    Start({"--allow-origin", "*"});
    httplib::Client any("127.0.0.1", server->Port());
    const auto res = any.Get("/leaderboard", {{"Origin", "http://anywhere.example"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_FALSE(res->has_header("Vary"));
}

// Parses the options directly, without a server process. The refused values have a path, no
// scheme, no host, a space in the host, or nothing at all.
TEST(ServerOptions, AnAllowedOriginIsAnOriginOrAStar) {
    const struct {
        const char* value;
        bool ok;
    } cases[] = {
        {"http://127.0.0.1:8080", true},
        {"https://game.example", true},
        {"*", true},
        {"http://host/path", false},
        {"game.example", false},
        {"http://", false},
        {"http://a b", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // New for each case, so that an origin accepted earlier can't affect the next result.
        ServerOptions options;
        std::string error;
        EXPECT_EQ(options.Parse({"--allow-origin", c.value}, error), c.ok) << c.value << ": " << error;
    }
}

TEST_F(ServerTest, MalformedHttpIsRefusedAtOnceAndTheConnectionClosed) {
    // The deadline of 30 s is far beyond the 5 s each case waits for its answer. A connection
    // closed within that time was therefore refused for its content, not for being slow.
    Start({"--timeout", "30"});
    std::string manyHeaders;
    // Each line is 19 to 22 bytes, so the block comes to about 219 KB.
    for (int i = 0; i < 10000; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": value\r\n";
    std::string overCount;
    // These 70 lines are only 620 bytes together, so their 431 must come from the number of
    // headers and not from their size.
    for (int i = 0; i < 70; ++i) overCount += "X-" + std::to_string(i) + ": v\r\n";
    const std::string post = "POST /scores HTTP/1.1\r\nHost: x\r\n";
    const struct {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"a Content-Length with letters", post + "Content-Length: 12abc\r\n\r\n{}", 400},
        {"two different Content-Lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"a header line without a colon", "GET /leaderboard HTTP/1.1\r\nHost: x\r\nNoColonHere\r\n\r\n", 400},
        {"10,000 headers", "GET /leaderboard HTTP/1.1\r\n" + manyHeaders + "\r\n", 431},
        {"70 short headers", "GET /leaderboard HTTP/1.1\r\n" + overCount + "\r\n", 431},
        // The body is never sent: the refusal must come from the headers alone, long before the timeout.
        {"a body of 1 GB announced", post + "Content-Length: 1000000000\r\n\r\n", 413},
        {"not HTTP at all", "HELLO\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        RawClient client(server->Port());
        ASSERT_TRUE(client.connected);
        // The result is not checked: the server may refuse and close before it has taken all the
        // bytes.
        client.Send(c.bytes);
        bool closed = false;
        const std::string answer = client.Receive(5, &closed);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 80);
        EXPECT_TRUE(closed) << c.what << ": the connection is closed after a refusal";
    }

    // Two requests in one packet get two answers, in order, and the connection stays usable.
    RawClient pipelined(server->Port());
    pipelined.Send(
        "GET /leaderboard?limit=1 HTTP/1.1\r\nHost: x\r\n\r\nGET /players/nothex/rank HTTP/1.1\r\nHost: x\r\n\r\n");
    // The connection stays open, so this takes the full second and collects both answers in one
    // string.
    std::string both = pipelined.Receive(1);
    // Searching from position 1 skips the status line of the first answer and finds the start of
    // the second.
    const auto second = both.find("HTTP/1.1 ", 1);
    ASSERT_NE(second, std::string::npos) << both;
    EXPECT_EQ(StatusOf(both), 200);
    EXPECT_EQ(StatusOf(both.substr(second)), 400);
    // A third request on the same connection shows that the 400 for a bad id did not close it,
    // unlike the malformed requests above. "Connection: close" makes the server end it, so Receive
    // returns without waiting out its 5 s.
    pipelined.Send("GET /leaderboard HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(pipelined.Receive(5)), 200);
    EXPECT_EQ(api->Get("/leaderboard").first, 200) << "still serving";
}

TEST_F(ServerTest, SlowClientsHoldNoOneUpAndAreCutOffAtTheDeadline) {
    constexpr int SLOW = 200;
    constexpr int ADDRESSES = 10;  // twenty connections each, under the cap of 32 an address
    Start({"--timeout", "20", "--threads", "4"});
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < SLOW; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port(), "127.0.0." + std::to_string(2 + i % ADDRESSES)));
        ASSERT_TRUE(slow.back()->connected) << i;
        // Announces 4000 bytes and sends one. At one more every 100 ms, the body would take about
        // 400 s, so none of these requests completes during the test.
        slow.back()->Send("POST /scores HTTP/1.1\r\nHost: x\r\nContent-Length: 4000\r\n\r\n{");
    }
    std::atomic<bool> dripping{true};
    // Uses `slow` by reference, so it must be joined before `slow` changes or goes. Until then the
    // checks are EXPECT and not ASSERT: an early return would destroy a thread that can still be
    // joined, which ends the program.
    std::thread drip([&] {
        while (dripping) {
            for (auto& c : slow) c->Send(" ");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Answered at all while every slow one still waits (their deadline is 20 s away).
    httplib::Client normal("127.0.0.1", server->Port());
    normal.set_connection_timeout(1);
    normal.set_read_timeout(3);
    // With 4 threads and 200 unfinished requests, this would get no answer in time if each waiting
    // connection held a thread.
    const auto res = normal.Get("/leaderboard");
    EXPECT_TRUE(res && res->status == 200) << "an ordinary request is served beside " << SLOW << " slow ones";

    // One address may hold 32 connections; the next is refused at once.
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 32; ++i) crowd.push_back(std::make_unique<RawClient>(server->Port(), "127.0.1.1"));
    WaitFor([&] { return api->Get("/leaderboard").first == 200; });  // the crowd has been accepted
    // The 33rd connection from 127.0.1.1. It sends nothing, so the 429 comes for connecting alone.
    RawClient over(server->Port(), "127.0.1.1");
    EXPECT_EQ(StatusOf(over.Receive(5)), 429);
    dripping = false;
    drip.join();
    EXPECT_TRUE(server->LogShows("over 32 connections from one address"));
}

TEST_F(ServerTest, ARequestDrippingItsBytesIsCutOffAtTheDeadline) {
    Start({"--timeout", "1"});
    RawClient slow(server->Port());
    slow.Send("POST /scores HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n");
    // A byte every 100 ms never lets a per-byte timeout fire; the deadline for the whole request does.
    bool cut = false;
    // At most 50 of the 100 announced bytes are sent, over about 5 s, so the request can't end by
    // being complete. The first send after the server has closed may still succeed; a later one
    // fails and ends the loop.
    for (int i = 0; i < 50 && !cut; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cut = !slow.Send("x");
    }
    bool closed = false;
    slow.Receive(1, &closed);
    EXPECT_TRUE(cut || closed) << "still open after 5 s of a 1 s deadline";
    EXPECT_TRUE(server->LogShows("no whole request within 1 s")) << server->Log();
}

// Seconds since the epoch on the system clock, the scale the token expiries are given in. The
// steady clock used for the waits has no fixed relation to it.
long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(ServerTest, TokensLastDaysAndAreRefreshedWithinTheGrace) {
    Start();
    const Player alice = api->Register("alice");
    const Player bob = api->Register("bob");
    std::string why;
    const auto signer = TokenSigner::FromKeyFile((temp.Path() / "scores.sqlite3.key").string(), why);
    ASSERT_TRUE(signer) << why;
    const long long now = UnixNow();
    constexpr long long DAY = 24 * 3600;
    // Has the form of an id but was never registered. Its token is correctly signed and not
    // expired, so the 404 can only come from looking up the player.
    const std::string stranger(32, 'c');
    std::string forged = alice.token;
    forged.back() = forged.back() == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string id;
        std::string token;
        int status;
    } cases[] = {
        {"a valid token", alice.id, alice.token, 200},
        {"expired a day ago, within the grace", alice.id, signer->Issue(alice.id, now - DAY), 200},
        {"expired 31 days ago", alice.id, signer->Issue(alice.id, now - 31 * DAY), 401},
        {"a forged token", alice.id, forged, 401},
        {"another player's token", alice.id, bob.token, 401},
        {"not a token", alice.id, "abc", 401},
        {"a player the store does not know", stranger, signer->Issue(stranger, now + DAY), 404},
    };
    // An expiry one day past is renewed and one 31 days past is not, so the grace ends somewhere
    // between. Bob's token gets 401 here, though the same mix-up gets 403 when reporting a score.
    for (const auto& c : cases) {
        const auto [status, answer] = api->Refresh(c.id, c.token);
        EXPECT_EQ(status, c.status) << c.what << ": " << answer.dump();
        if (status != 200) continue;
        EXPECT_EQ(answer["player"], c.id) << c.what;
        // A new token lasts 7 days, or 604,800 s, from its issue. `now` was taken before the
        // requests, so the 60 s leave room for the time between.
        EXPECT_NEAR(answer["expires"].get<double>(), static_cast<double>(now + 7 * DAY), 60.0) << c.what;
        const Player renewed{c.id, answer["token"].get<std::string>()};
        EXPECT_EQ(api->Report(renewed, 3).first, 200) << c.what << ": the new token is taken";
    }
    EXPECT_EQ(api->Post("/players/" + alice.id + "/token", "{}").first, 400);
}

TEST_F(ServerTest, SigtermDuringLoadLosesNoAcceptedScore) {
    Start({"--player-rate", "0", "--address-rate", "0"});
    std::vector<Player> players;
    // Eight players with up to 91 reports each make 728 at most. The stop comes after 100 answers,
    // so it is meant to fall while reports are still arriving.
    for (int i = 0; i < 8; ++i) players.push_back(api->Register("p" + std::to_string(i)));
    std::mutex lock;
    std::map<std::string, int> acceptedBest;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (std::size_t t = 0; t < players.size(); ++t) {
        clients.emplace_back([&, t] {
            // Each thread has its own client, so the requests really run side by side and
            // `lastRetryAfter` is not shared.
            Api mine(server->Port());
            for (int score = 1; score <= 91; ++score) {
                // Anything but a 200 ends the thread, including the 0 of a server that no longer
                // answers. Only scores the server has confirmed are recorded.
                if (mine.Report(players[t], score).first != 200) return;
                answered.fetch_add(1);
                const std::lock_guard guard(lock);
                // The scores rise from 1, so the last one written is also the player's best.
                acceptedBest[players[t].id] = score;
            }
        });
    }
    WaitFor([&] { return answered.load() >= 100; });
    EXPECT_EQ(server->Stop(SIGTERM), 0) << "a clean stop";
    // The threads use `server` and `acceptedBest` by reference, so they must have ended before
    // Start replaces the one and the loop below reads the other.
    for (auto& c : clients) c.join();
    EXPECT_NE(server->Output().find("stopped;"), std::string::npos);
    Start();
    for (const Player& p : players) {
        const json rank = api->Get("/players/" + p.id + "/rank").second;
        // At least, not equal: a score may have been stored while its answer was lost in the stop.
        // If 13 was the last one answered, finding 14 is also right.
        EXPECT_GE(rank["score"].get<int>(), acceptedBest[p.id]) << "every answered score is still there";
    }
}

class RedisServerTest : public ServerTest {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs, which is why
        // it checks `redis` for null.
        if (!RedisProcess::Available()) GTEST_SKIP() << "redis-server is missing: run tools/ensure-packages.sh";
        redisFolder = std::make_unique<TempFolder>();
        redis = std::make_unique<RedisProcess>(redisFolder->Path());
        ASSERT_TRUE(redis->Start());
    }
    void TearDown() override {
        // The server goes first, so that its store is still there while it shuts down.
        ServerTest::TearDown();
        if (redis) redis->Stop();
    }
    std::unique_ptr<TempFolder> redisFolder;
    std::unique_ptr<RedisProcess> redis;
};

// Names, scores and ranks as the board shows them, without the random ids.
std::vector<std::string> Board(Api& api) {
    std::vector<std::string> rows;
    const json top = api.Get("/leaderboard?limit=100").second["top"];
    for (const json& row : top)
        rows.push_back(row["name"].get<std::string>() + ":" + std::to_string(row["score"].get<int>()) + "#" +
                       std::to_string(row["rank"].get<int>()));
    // Players with equal scores may come in a different order from each backend. Sorting the
    // finished rows, such as "eve:91#1", leaves names, scores and ranks as the only things
    // compared.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(RedisServerTest, BothBackendsRankTheSameReportsAlike) {
    const struct {
        const char* name;
        int score;
    } reports[] = {{"ann", 10}, {"ben", 25}, {"cat", 25}, {"dan", 3},
                   {"ann", 40}, {"ben", 12}, {"eve", 91}, {"dan", 25}};
    std::vector<std::vector<std::string>> boards;
    // The first round uses SQLite and the second Redis, with the same reports in the same order,
    // so boards[0] and boards[1] must match.
    for (const bool useRedis : {false, true}) {
        Start(useRedis ? std::vector<std::string>{"--redis", redis->Address(), "--player-rate", "0"}
                       : std::vector<std::string>{"--player-rate", "0"});
        std::map<std::string, Player> players;
        for (const auto& r : reports) {
            // Registers a name at its first report only, so ann's 10 and 40 go to the same id.
            if (!players.contains(r.name)) players[r.name] = api->Register(r.name);
            EXPECT_EQ(api->Report(players[r.name], r.score).first, 200) << r.name;
        }
        boards.push_back(Board(*api));
        // The bests are eve 91, ann 40, and 25 for ben, cat and dan. Equal scores share a rank, so
        // all three are third; ben's later 12 changes nothing.
        EXPECT_EQ(api->Get("/players/" + players["dan"].id + "/rank").second["rank"], 3)
            << (useRedis ? "redis" : "sqlite");
        server->Stop();
    }
    EXPECT_EQ(boards[0], boards[1]);
    EXPECT_EQ(boards[0].size(), 5u);
}

TEST_F(RedisServerTest, BothBackendsRefuseAClimbFasterThanTheGame) {
    for (const bool useRedis : {false, true}) {
        const char* backend = useRedis ? "redis" : "sqlite";
        // Added after the "--level-seconds 0" that LeaderboardProcess::Start passes, and meant to
        // replace it: each level now takes 2 s.
        std::vector<std::string> extra = {"--level-seconds", "2", "--player-rate", "0"};
        if (useRedis) extra.insert(extra.end(), {"--redis", redis->Address()});
        Start(extra);
        const Player p = api->Register("climber");
        // Gives the wait in seconds for a 429 and the negated status for anything else. A report
        // wrongly accepted gives -200, which fails every check below and shows the status in the
        // message.
        const auto refusedFor = [&](int score) {
            const int status = api->Report(p, score).first;
            return status == 429 ? std::atoi(api->lastRetryAfter.c_str()) : -status;
        };
        // The waits allow for a slow machine taking a few seconds between the registration and these.
        EXPECT_GE(refusedFor(91), 170) << backend << ": level 91 at once waits for 90 levels' time";
        EXPECT_GE(refusedFor(3), 1) << backend << ": two levels at once";
        EXPECT_EQ(api->Report(p, 1).first, 200) << backend << ": the first level at once";
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        EXPECT_EQ(api->Report(p, 2).first, 200) << backend << ": one level after its time";
        // Level 2 was stored just now, so level 3 needs another 2 s, although more than that has
        // passed since the registration.
        EXPECT_GE(refusedFor(3), 1) << backend << ": the time counts from the last best";
        EXPECT_EQ(api->Get("/players/" + p.id + "/rank").second["score"], 2) << backend;
        EXPECT_TRUE(server->LogShows("faster than the game can be played")) << backend;
        server->Stop();
    }
}

TEST_F(RedisServerTest, RedisGoingAwayIsSurvivedAndScoresComeBack) {
    Start({"--redis", redis->Address(), "--player-rate", "0"});
    const Player alice = api->Register("alice");
    ASSERT_EQ(api->Report(alice, 10).first, 200);
    // The server was given this address when it started, so Redis must come back on the same port
    // to be found again.
    const int port = redis->Port();
    redis->Stop();
    // Gets a 503 and is not taken as stored, so the same score is reported again after the
    // restart.
    const auto [status, answer] = api->Report(alice, 20);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(api->lastRetryAfter, "1");
    EXPECT_TRUE(server->LogShows("score store unavailable")) << server->Log();
    ASSERT_TRUE(redis->Start(port));
    EXPECT_EQ(api->Report(alice, 20).second["score"], 20) << "the same server goes on once Redis is back";
    EXPECT_EQ(api->Get("/players/" + alice.id + "/rank").second["score"], 20);
}

}  // namespace
