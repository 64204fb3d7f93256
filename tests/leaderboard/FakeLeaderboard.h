/*
 * FakeServer listens on a port the system picks; one thread accepts connections and gives each a
 * thread of its own, which reads a single request, asks the test's function for a FakeAnswer under
 * the mutex, writes its bytes and ends the connection as asked. FakeBoard keeps players, tokens
 * and scores, and its Answer is meant to be called from within that function. Waits are short
 * steps that look at the stop flag, so the destructor can join the threads even while a connection
 * is held. What the function captures must outlive the server, so a test declares its board first.
 */
#pragma once
// A leaderboard server on 127.0.0.1 for the game's client, made of plain sockets so that a test can
// make it misbehave as no HTTP library would: answer in the wrong shape, drip, hold a connection
// silent, reset it. FakeServer reads each request whole and does what the test's function says;
// FakeBoard gives the answers of a well-behaved server (players, tokens that expire, best scores).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

struct FakeRequest {
    std::string method;
    std::string path;
    std::string body;
    int number = 0;  // 0 for the first request the server read
};

struct FakeAnswer {
    // What follows the bytes: an orderly close, a space at every step, silence until the client
    // leaves, or a reset.
    enum class Then { Close, Drip, Hold, Reset };
    std::string bytes;  // written first
    Then then = Then::Close;
};

// Each line in headers must bring its own line ending, as the Retry-After cases do, because the
// blank line that ends the head follows directly.
inline std::string HttpAnswer(int status, const std::string& body, const std::string& headers = {}) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Fake\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

class FakeServer {
public:
    using Answer = std::function<FakeAnswer(const FakeRequest&)>;
    using Clock = std::chrono::steady_clock;

    explicit FakeServer(Answer answer) : answer(std::move(answer)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // sin_port is still 0, which lets the system choose a free port, and getsockname reads
        // back which one; if a call fails, port stays 0.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listener, 64) == 0 &&
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
            port = ntohs(a.sin_port);
        }
        accepting = std::thread([this] { Accept(); });
    }
    ~FakeServer() {
        stopping = true;
        // The accepting thread is joined first, as it alone adds to serving; after that the list
        // can be walked without a lock.
        accepting.join();
        for (std::thread& t : serving) t.join();
        ::close(listener);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Requests read whole so far, and when each came.
    int Requests() const {
        const std::lock_guard guard(lock);
        return static_cast<int>(arrivals.size());
    }
    std::vector<Clock::time_point> Arrivals() const {
        const std::lock_guard guard(lock);
        return arrivals;
    }
    // Connections still open on the server's side.
    int Open() const { return open.load(); }

private:
    static constexpr int STEP_MS = 10;

    void Accept() {
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, STEP_MS) <= 0) continue;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++open;
            serving.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Whether the peer is still there, waiting a step for it to speak or leave.
    bool PeerStays(int fd) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, STEP_MS) <= 0) return true;
        char c = 0;
        return ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    bool ReadRequest(int fd, FakeRequest& req) {
        std::string in;
        std::size_t end = std::string::npos;
        std::size_t length = 0;
        while (!stopping) {
            if (end == std::string::npos && (end = in.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t at = in.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". The position must lie before the blank
                // line, or a body holding these words would set the length; without the header it
                // stays 0.
                if (at != std::string::npos && at < end) length = std::strtoul(in.c_str() + at + 16, nullptr, 10);
            }
            // With the blank line found at 100 and a length of 20, the request is whole at 124
            // bytes.
            if (end != std::string::npos && in.size() >= end + 4 + length) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, STEP_MS) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            in.append(buffer, static_cast<std::size_t>(n));
        }
        if (stopping) return false;
        const std::size_t space = in.find(' ');
        req.method = in.substr(0, space);
        // For "POST /scores HTTP/1.1" the spaces are at 4 and 12, so 12 - 4 - 1 = 7 characters
        // give "/scores".
        req.path = in.substr(space + 1, in.find(' ', space + 1) - space - 1);
        req.body = in.substr(end + 4, length);
        return true;
    }

    bool Send(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size() && !stopping) {
            // send may take only part of the bytes, so the loop goes on from there. MSG_NOSIGNAL
            // turns a write to a client that has left into an error instead of a SIGPIPE, which
            // would by default end the test program.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void Serve(int fd) {
        FakeRequest req;
        if (ReadRequest(fd, req)) {
            FakeAnswer a;
            {
                // The function runs under the lock, one request at a time, so it must not call
                // Requests or Arrivals, which take the same mutex. The lock ends before the
                // sending, so a dripping or held connection does not stop the others.
                const std::lock_guard guard(lock);
                req.number = static_cast<int>(arrivals.size());
                arrivals.push_back(Clock::now());
                a = answer(req);
            }
            const bool sent = Send(fd, a.bytes);
            if (sent && a.then == FakeAnswer::Then::Drip) {
                while (!stopping && Send(fd, " ")) std::this_thread::sleep_for(std::chrono::milliseconds(STEP_MS));
            }
            if (sent && a.then == FakeAnswer::Then::Hold) {
                while (!stopping && PeerStays(fd)) {}
            }
            if (a.then == FakeAnswer::Then::Reset) {
                // Lingering switched on with a time of 0 makes close drop unsent data and send a
                // reset instead of the normal end.
                const linger now{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            }
        }
        ::close(fd);
        --open;
    }

    Answer answer;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> open{0};
    mutable std::mutex lock;  // guards arrivals and the calls of `answer`
    std::vector<Clock::time_point> arrivals;
    std::thread accepting;
    std::vector<std::thread> serving;  // the accepting thread's only
};

// The answers of a well-behaved server. Tokens are "t<n>"; their lifetime and whether they may be
// renewed are the test's to set. Called under the server's lock, so it needs none of its own.
class FakeBoard {
public:
    using json = nlohmann::json;

    long long tokenSeconds = 7 * 24 * 3600;
    bool renewals = true;
    std::string extraField;  // added to every answer when set, as a newer server might
    int registrations = 0;
    int renewed = 0;
    std::map<std::string, int> best;  // by player

    // Every token issued so far runs out now, whatever its holder was told.
    void ExpireTokens() {
        for (auto& [token, t] : tokens) t.expires = Now() - 1;
    }
    int BestOfAll() const {
        int most = 0;
        for (const auto& [player, score] : best) most = std::max(most, score);
        return most;
    }

    FakeAnswer Answer(const FakeRequest& req) {
        // A body that is no JSON, such as the empty one of a GET, gives a discarded value instead
        // of an exception; the GET routes do not read it.
        const json body = json::parse(req.body, nullptr, false);
        if (req.method == "POST" && req.path == "/players") {
            ++registrations;
            const std::string player = "p" + std::to_string(registrations);
            return Reply(201, Issue(player));
        }
        if (req.method == "POST" && req.path.rfind("/players/", 0) == 0) {
            // 9 is the length of "/players/": in "/players/p1/x" the next slash is at 11, so two
            // characters give "p1".
            const std::string player = req.path.substr(9, req.path.find('/', 9) - 9);
            const auto t = tokens.find(body.value("token", ""));
            // Expiry is not looked at here: a token that has run out is refused for a score, yet
            // its player can still renew it.
            if (!renewals || t == tokens.end() || t->second.player != player) {
                return Reply(401, {{"error", "token cannot be renewed"}});
            }
            ++renewed;
            return Reply(200, Issue(player));
        }
        if (req.method == "POST" && req.path == "/scores") {
            const auto t = tokens.find(body.value("token", ""));
            if (t == tokens.end() || t->second.player != body.value("player", "")) {
                return Reply(401, {{"error", "token is not valid"}});
            }
            if (t->second.expires <= Now()) return Reply(401, {{"error", "token has expired"}});
            // A first report makes the entry at 0, and max keeps the best: 4 followed by 3 stays
            // 4.
            int& score = best[t->second.player];
            score = std::max(score, body.value("score", 0));
            return Reply(200, {{"player", t->second.player}, {"score", score}, {"rank", 1}, {"players", 1}});
        }
        if (req.method == "GET" && req.path.rfind("/leaderboard", 0) == 0) {
            json top = json::array();
            for (const auto& [player, score] : best) {
                top.push_back({{"rank", 1}, {"player", player}, {"name", player}, {"score", score}});
            }
            return Reply(200, {{"top", top}});
        }
        if (req.method == "GET" && req.path.rfind("/players/", 0) == 0) {
            return Reply(200, {{"rank", 1}, {"score", BestOfAll()}, {"players", best.size()}});
        }
        return Reply(404, {{"error", "no such route"}});
    }

private:
    struct Token {
        std::string player;
        long long expires = 0;
    };
    static long long Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    json Issue(const std::string& player) {
        // Tokens are not erased, so size + 1 is a number not used before: t1, then t2. An old
        // token therefore stays valid after a renewal until it expires.
        const std::string token = "t" + std::to_string(tokens.size() + 1);
        const long long expires = Now() + tokenSeconds;
        tokens[token] = {player, expires};
        return {{"player", player}, {"token", token}, {"expires", expires}};
    }
    FakeAnswer Reply(int status, json body) const {
        if (!extraField.empty()) body[extraField] = {{"nested", true}};
        return {HttpAnswer(status, body.dump())};
    }
    std::map<std::string, Token> tokens;
};
