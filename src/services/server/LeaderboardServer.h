#pragma once
// The HTTP side of the leaderboard: four routes, every request checked (size, JSON shape, token,
// range, rate) before the store sees it, and every refusal logged with its reason.
#include <atomic>
#include <memory>
#include <string>

#include "services/server/RateLimiter.h"
#include "services/server/ServerOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class ScoreStore;
class TokenSigner;

class LeaderboardServer {
public:
    static constexpr std::size_t MAX_BODY = 4096;
    static constexpr int MIN_SCORE = 1;
    static constexpr int MAX_SCORE = 91;
    static constexpr int MAX_LIMIT = 100;
    static constexpr int DEFAULT_LIMIT = 50;
    static constexpr std::size_t MAX_NAME = 24;

    LeaderboardServer(const ServerOptions& options, ScoreStore& store, const TokenSigner& signer);
    ~LeaderboardServer();

    // Binds, prints the address and serves until Stop; false when the address cannot be bound.
    bool Run(const std::string& backendName);
    void Stop();
    long long Accepted() const { return accepted.load(); }

private:
    void Routes();
    void AddPlayer(const httplib::Request& req, httplib::Response& res);
    void AddScore(const httplib::Request& req, httplib::Response& res);
    void Leaderboard(const httplib::Request& req, httplib::Response& res);
    void PlayerRank(const httplib::Request& req, httplib::Response& res);
    // False (with the refusal sent) when the address has used up its rate.
    bool AddressAllowed(const httplib::Request& req, httplib::Response& res);
    void Refuse(const httplib::Request& req, httplib::Response& res, int status, const std::string& reason,
                int retryAfter = 0);
    void StoreFailed(const httplib::Request& req, httplib::Response& res);

    ServerOptions options;
    ScoreStore& store;
    const TokenSigner& signer;
    RateLimiter byPlayer;
    RateLimiter byAddress;
    std::unique_ptr<httplib::Server> http;
    std::atomic<long long> accepted{0};
};
