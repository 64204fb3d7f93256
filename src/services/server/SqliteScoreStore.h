#pragma once
// Scores in one SQLite file in WAL mode with an index on the best score. One connection behind a
// lock: SQLite has one writer at a time anyway, and a write is committed before its answer.
#include <mutex>
#include <string>

#include "services/server/ScoreStore.h"

struct sqlite3;

class SqliteScoreStore : public ScoreStore {
public:
    // Opens or creates the file; Problem() says why when it could not.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;

    const std::string& Problem() const { return problem; }

    Outcome AddPlayer(const std::string& id, const std::string& name) override;
    Outcome Submit(const std::string& id, int score, Standing& out) override;
    Outcome StandingOf(const std::string& id, Standing& out) override;
    Outcome Top(int limit, std::vector<RankedPlayer>& out) override;
    std::string LastError() const override;

private:
    Outcome Fail();
    Outcome StandingLocked(const std::string& id, Standing& out);

    mutable std::mutex lock;
    sqlite3* db = nullptr;
    std::string problem;
    std::string lastError;
};
