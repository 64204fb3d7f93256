#pragma once
// Scores in one SQLite file in WAL mode with an index on the best score. One connection behind a
// lock: SQLite has one writer at a time anyway, and a write is committed before its answer. Ranks
// come from a count of players per score kept beside the file's rows (scores are 1..91), so a rank
// costs the same with ten players or ten million; this process must be the file's only writer.
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "server/ScoreStore.h"

struct sqlite3;
namespace eng {
class SqlStatement;
}

class SqliteScoreStore : public ScoreStore {
public:
    static constexpr int MAX_SCORE = 91;

    // Opens or creates the file; Problem() says why when it could not.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;

    const std::string& Problem() const { return problem; }

    Outcome AddPlayer(const std::string& id, const std::string& name, long long now) override;
    Outcome Submit(const std::string& id, int score, const Climb& climb, Standing& out, long long& wait) override;
    Outcome StandingOf(const std::string& id, Standing& out) override;
    Outcome Top(int limit, std::vector<RankedPlayer>& out) override;
    std::string LastError() const override;

private:
    Outcome Fail();
    bool CountPlayers();
    Outcome BestOf(const std::string& id, int& best, long long& since);
    Standing StandingFor(int best) const;

    mutable std::mutex lock;
    sqlite3* db = nullptr;
    std::unique_ptr<eng::SqlStatement> selectBest;
    std::unique_ptr<eng::SqlStatement> updateBest;
    std::unique_ptr<eng::SqlStatement> insertPlayer;
    std::array<long long, MAX_SCORE + 1> playersAt{};  // [score] players whose best it is; [0] unused
    std::string problem;
    std::string lastError;
};
