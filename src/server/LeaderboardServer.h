#pragma once
// The leaderboard's routes: every request checked (JSON shape, token, range, climb, rate) before
// the store sees it, and every refusal logged with its reason.
#include <atomic>
#include <memory>
#include <string>

#include "server/HttpServer.h"
#include "server/RateLimiter.h"
#include "server/ServerOptions.h"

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
    HttpAnswer Route(const HttpRequest& req);
    HttpAnswer AddPlayer(const HttpRequest& req);
    HttpAnswer AddScore(const HttpRequest& req);
    HttpAnswer RefreshToken(const HttpRequest& req, const std::string& id);
    HttpAnswer Leaderboard(const HttpRequest& req);
    HttpAnswer PlayerRank(const HttpRequest& req, const std::string& id);
    HttpAnswer Refuse(const HttpRequest& req, int status, const std::string& reason, long long retryAfter = 0);
    HttpAnswer StoreFailed(const HttpRequest& req);
    HttpAnswer NewToken(const std::string& id, int status, const std::string& name = {});

    ServerOptions options;
    ScoreStore& store;
    const TokenSigner& signer;
    RateLimiter byPlayer;
    RateLimiter byAddress;
    std::unique_ptr<HttpServer> http;
    std::atomic<long long> accepted{0};
};
