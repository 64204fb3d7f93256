#pragma once
// Where the server keeps players and their best scores. Ranks count the players with a strictly
// higher best, plus one, so equal scores share a rank whichever backend answers.
#include <optional>
#include <string>
#include <vector>

struct Standing {
    int score = 0;
    long long rank = 0;
    long long players = 0;  // players with a score
};

struct RankedPlayer {
    std::string id;
    std::string name;
    int score = 0;
    long long rank = 0;
    std::string reached;  // UTC date and time the best was first reached
};

class ScoreStore {
public:
    enum class Outcome { Ok, UnknownPlayer, Unavailable };

    ScoreStore() = default;
    virtual ~ScoreStore() = default;
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    virtual Outcome AddPlayer(const std::string& id, const std::string& name) = 0;
    // Keeps the higher of the stored best and this score; the answer comes only once it is stored.
    virtual Outcome Submit(const std::string& id, int score, Standing& out) = 0;
    virtual Outcome StandingOf(const std::string& id, Standing& out) = 0;
    virtual Outcome Top(int limit, std::vector<RankedPlayer>& out) = 0;
    // Why the last Unavailable happened, for the log.
    virtual std::string LastError() const = 0;
};
