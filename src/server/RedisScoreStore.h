#pragma once
// Scores in Redis: a sorted set of best scores (ZADD GT keeps the higher), names, dates and climb
// times in three hashes. Each worker takes a connection from a small pool; a connection that fails is dropped and
// the next request connects afresh, so the server rides out a Redis restart.
#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

struct redisContext;
struct redisReply;

class RedisScoreStore : public ScoreStore {
public:
    static constexpr const char* SCORES_KEY = "icerub:scores";
    static constexpr const char* NAMES_KEY = "icerub:names";
    static constexpr const char* REACHED_KEY = "icerub:reached";
    static constexpr const char* SINCE_KEY = "icerub:since";  // unix seconds of the best or the registration

    // Connects once to check the address; Problem() says why when it could not.
    RedisScoreStore(const std::string& hostPort, int timeoutSeconds);
    ~RedisScoreStore() override;

    const std::string& Problem() const { return problem; }

    Outcome AddPlayer(const std::string& id, const std::string& name, long long now) override;
    Outcome Submit(const std::string& id, int score, const Climb& climb, Standing& out, long long& wait) override;
    Outcome StandingOf(const std::string& id, Standing& out) override;
    Outcome Top(int limit, std::vector<RankedPlayer>& out) override;
    std::string LastError() const override;

private:
    redisContext* Acquire();
    void Release(redisContext* c, bool healthy);
    Outcome Fail(redisContext* c, const std::string& why);
    Outcome StandingFrom(redisContext* c, redisReply* reply, Standing& out);

    std::string host;
    int port = 0;
    int timeoutSeconds = 5;
    std::string problem;
    std::string addSha;
    std::string submitSha;
    std::string standingSha;
    mutable std::mutex lock;
    std::vector<redisContext*> idle;
    std::string lastError;
};
