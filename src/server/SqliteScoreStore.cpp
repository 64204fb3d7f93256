/*
 * Stores each player's best score in a SQLite table and answers standings from an in-memory count
 * of players per score. The constructor prepares the file and three reusable statements, then
 * fills the counts from the rows; Submit later moves a player from one count to another as it
 * raises the row. Public calls that use the connection take the lock first, because the private
 * helpers share the statements, the counts and the last error without locking. Opening trouble is
 * reported through Problem(), later trouble through Fail().
 */
#include "server/SqliteScoreStore.h"

#include <algorithm>

#include "engine/SqlStatement.h"

using eng::SqlStatement;

namespace {

// WAL with synchronous NORMAL: a committed score survives a crash or kill of the server; only a
// power loss can take the last commits with it.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL,"
    " best INTEGER NOT NULL DEFAULT 0,"
    " reached TEXT NOT NULL DEFAULT '',"
    " since INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS players_by_best ON players (best DESC, id DESC);";

// Unix seconds of the best (or of the registration), which the climb rule measures from; a
// database made before it has none, and its players count as having climbed long ago.
constexpr const char* ADD_SINCE = "ALTER TABLE players ADD COLUMN since INTEGER NOT NULL DEFAULT 0;";

// Preparing the query is the whole test: SQLite resolves column names at that point, so the
// statement is invalid when the column is missing. LIMIT 0 means no row is wanted.
bool HasSince(sqlite3* db) { return static_cast<bool>(SqlStatement(db, "SELECT since FROM players LIMIT 0;")); }

constexpr int BUSY_MILLIS = 2000;  // another process on the file (a backup) waits, it does not fail

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    // The steps short-circuit, so each runs only on what the one before it set up. NOMUTEX drops
    // SQLite's own locking on the connection, which makes the class's lock the only thing that
    // keeps two threads apart.
    const bool opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK &&
        (HasSince(db) || sqlite3_exec(db, ADD_SINCE, nullptr, nullptr, nullptr) == SQLITE_OK);
    if (opened) {
        sqlite3_busy_timeout(db, BUSY_MILLIS);
        selectBest = std::make_unique<SqlStatement>(db, "SELECT best, since FROM players WHERE id = ?1;");
        updateBest = std::make_unique<SqlStatement>(
            db,
            "UPDATE players SET best = ?2, since = ?3, reached = strftime('%Y-%m-%dT%H:%M:%SZ', "
            "'now') WHERE id = ?1 AND best < ?2;");
        insertPlayer = std::make_unique<SqlStatement>(db, "INSERT INTO players (id, name, since) VALUES (?1, ?2, ?3);");
    }
    if (!opened || !*selectBest || !*updateBest || !*insertPlayer || !CountPlayers()) {
        // A failed open normally still leaves a handle that holds the message; a null handle means
        // SQLite could not allocate one.
        problem = "database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory") +
                  " (check the path, its folder's permissions and free space)";
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    // Statements go before the connection, since sqlite3_close refuses to close while any are
    // unfinalized. Left to the members' own destruction, they would outlive the close call.
    selectBest.reset();
    updateBest.reset();
    insertPlayer.reset();
    sqlite3_close(db);
}

bool SqliteScoreStore::CountPlayers() {
    // The BETWEEN keeps every index inside playersAt and leaves out players who have registered
    // but not scored. Scores without a row keep their initial zero.
    SqlStatement s(db, "SELECT best, COUNT(*) FROM players WHERE best BETWEEN 1 AND ?1 GROUP BY best;");
    s.Int(1, MAX_SCORE);
    int rc = SQLITE_OK;
    while ((rc = s.Step()) == SQLITE_ROW) playersAt[static_cast<std::size_t>(s.ColumnInt(0))] = s.ColumnInt(1);
    return rc == SQLITE_DONE;
}

ScoreStore::Outcome SqliteScoreStore::Fail() {
    // SQLite keeps only the message of the latest call on the connection, so this has to run right
    // after the failing step, with the lock held.
    lastError = sqlite3_errmsg(db);
    return Outcome::Unavailable;
}

std::string SqliteScoreStore::LastError() const {
    const std::lock_guard guard(lock);
    return lastError;
}

// Rank is one more than the number of players with a higher best, so equals share it. With two
// players on 50, one on 45 and three on 40, a best of 40 counts three above it and ranks 4 of 6. A
// best of 0 ranks behind everyone who has scored.
Standing SqliteScoreStore::StandingFor(int best) const {
    Standing s;
    s.score = best;
    for (int score = 1; score <= MAX_SCORE; ++score) {
        const long long n = playersAt[static_cast<std::size_t>(score)];
        s.players += n;
        if (score > best) s.rank += n;
    }
    s.rank += 1;
    return s;
}

// The caller holds the lock. On any outcome but Ok, best and since are left as they were.
ScoreStore::Outcome SqliteScoreStore::BestOf(const std::string& id, int& best, long long& since) {
    SqlStatement& s = *selectBest;
    s.Reset();
    s.Text(1, id);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) return Outcome::UnknownPlayer;
    if (rc != SQLITE_ROW) return Fail();
    // The value becomes an index into playersAt, so a row outside the range is brought back into
    // it.
    best = static_cast<int>(std::clamp<long long>(s.ColumnInt(0), 0, MAX_SCORE));
    since = s.ColumnInt(1);
    return Outcome::Ok;
}

ScoreStore::Outcome SqliteScoreStore::AddPlayer(const std::string& id, const std::string& name, long long now) {
    const std::lock_guard guard(lock);
    SqlStatement& s = *insertPlayer;
    s.Reset();
    s.Text(1, id).Text(2, name).Int(3, now);
    return s.Step() == SQLITE_DONE ? Outcome::Ok : Fail();
}

ScoreStore::Outcome SqliteScoreStore::Submit(const std::string& id, int score, const Climb& climb, Standing& out,
                                             long long& wait) {
    const std::lock_guard guard(lock);
    int best = 0;
    long long since = 0;
    if (const Outcome o = BestOf(id, best, since); o != Outcome::Ok) return o;
    // The climb rule is asked before anything is written, so a submission that must wait changes
    // neither row nor counts.
    if ((wait = climb.Wait(best, since, score)) > 0) return Outcome::TooFast;
    // An equal or lower score is no error: it skips the write, keeps the old time and still gets
    // the player's standing. A higher one must not exceed MAX_SCORE, as it is used as an index
    // below.
    if (score > best) {
        SqlStatement& u = *updateBest;
        u.Reset();
        u.Text(1, id).Int(2, score).Int(3, climb.now);
        if (u.Step() != SQLITE_DONE) return Fail();
        // The counts move only after the row is written, so a failed update leaves both as they
        // were. Going from 40 to 55 takes one from [40] and adds one to [55]; a first score has no
        // old count to leave.
        if (best > 0) playersAt[static_cast<std::size_t>(best)] -= 1;
        playersAt[static_cast<std::size_t>(score)] += 1;
        best = score;
    }
    out = StandingFor(best);
    return Outcome::Ok;
}

ScoreStore::Outcome SqliteScoreStore::StandingOf(const std::string& id, Standing& out) {
    const std::lock_guard guard(lock);
    int best = 0;
    long long since = 0;
    if (const Outcome o = BestOf(id, best, since); o != Outcome::Ok) return o;
    out = StandingFor(best);
    return Outcome::Ok;
}

ScoreStore::Outcome SqliteScoreStore::Top(int limit, std::vector<RankedPlayer>& out) {
    const std::lock_guard guard(lock);
    // Equal scores in the order Redis gives them (member names descending), so both backends agree.
    SqlStatement s(db,
                   "SELECT id, name, best, reached FROM players WHERE best > 0 ORDER BY best DESC, id DESC LIMIT ?1;");
    s.Int(1, limit);
    int rc = SQLITE_OK;
    // Rows are appended to whatever out already holds, and those read before a failing step stay
    // there. Bests of 80, 80 and 70 get ranks 1, 1 and 3.
    while ((rc = s.Step()) == SQLITE_ROW) {
        const int best = static_cast<int>(std::clamp<long long>(s.ColumnInt(2), 0, MAX_SCORE));
        out.push_back({s.ColumnText(0), s.ColumnText(1), best, StandingFor(best).rank, s.ColumnText(3)});
    }
    return rc == SQLITE_DONE ? Outcome::Ok : Fail();
}
