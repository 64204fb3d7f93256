#pragma once
// Where the server keeps players and their best scores. Ranks count the players with a strictly
// higher best, plus one, so equal scores share a rank whichever backend answers.
#include <algorithm>
#include <cmath>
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

// How fast a player can climb: a report more levels above the stored best (or above level 1 for a
// player without one) than `secondsPerLevel` allows in the time since that best was reached (or the
// player registered) is too fast. Zero turns the rule off.
struct Climb {
    long long now = 0;  // unix seconds
    double secondsPerLevel = 0;

    // Whole seconds until `score` becomes plausible; 0 when it already is.
    long long Wait(int best, long long since, int score) const {
        if (secondsPerLevel <= 0 || score <= best) return 0;
        const double needed = (score - std::max(best, 1)) * secondsPerLevel - static_cast<double>(now - since);
        return needed > 0 ? std::max(1LL, static_cast<long long>(std::ceil(needed))) : 0;
    }
};

class ScoreStore {
public:
    enum class Outcome { Ok, UnknownPlayer, Unavailable, TooFast };

    ScoreStore() = default;
    virtual ~ScoreStore() = default;
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // `now` (unix seconds) starts the player's climb.
    virtual Outcome AddPlayer(const std::string& id, const std::string& name, long long now) = 0;
    // Keeps the higher of the stored best and this score; the answer comes only once it is stored.
    // TooFast leaves the best as it was and sets `wait` to the seconds until the score is plausible.
    virtual Outcome Submit(const std::string& id, int score, const Climb& climb, Standing& out, long long& wait) = 0;
    virtual Outcome StandingOf(const std::string& id, Standing& out) = 0;
    virtual Outcome Top(int limit, std::vector<RankedPlayer>& out) = 0;
    // Why the last Unavailable happened, for the log.
    virtual std::string LastError() const = 0;
};
