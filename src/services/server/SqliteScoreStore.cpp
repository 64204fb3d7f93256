/*
 * Stores one row per player and works out ranks by counting the rows with a higher best, so no
 * rank is kept that could go stale. Each query takes the lock, prepares its statement, runs it and
 * turns the SQLite result code into an Outcome. A failure saves its error text under that same
 * lock for LastError. Submit writes first and then reads the standing back through the helper that
 * StandingOf uses.
 */
#include "services/server/SqliteScoreStore.h"

#include "services/SqlStatement.h"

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
    " reached TEXT NOT NULL DEFAULT '') WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS players_by_best ON players (best DESC, id DESC);";

constexpr int BUSY_MILLIS = 2000;  // another process on the file (a backup) waits, it does not fail

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so the queries below must hold the
    // lock of this class.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = "database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory") +
                  " (check the path, its folder's permissions and free space)";
        return;
    }
    sqlite3_busy_timeout(db, BUSY_MILLIS);
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(db); }

// Call it with the lock held and straight after the failing step: sqlite3_errmsg describes the
// latest call on the connection.
ScoreStore::Outcome SqliteScoreStore::Fail() {
    lastError = sqlite3_errmsg(db);
    return Outcome::Unavailable;
}

std::string SqliteScoreStore::LastError() const {
    const std::lock_guard guard(lock);
    return lastError;
}

// An id already in the table breaks the primary key and comes back as Unavailable; the stored row
// keeps its name and best.
ScoreStore::Outcome SqliteScoreStore::AddPlayer(const std::string& id, const std::string& name) {
    const std::lock_guard guard(lock);
    SqlStatement s(db, "INSERT INTO players (id, name) VALUES (?1, ?2);");
    s.Text(1, id).Text(2, name);
    return s.Step() == SQLITE_DONE ? Outcome::Ok : Fail();
}

ScoreStore::Outcome SqliteScoreStore::Submit(const std::string& id, int score, Standing& out) {
    const std::lock_guard guard(lock);
    // With a best of 40, a report of 35 or 40 matches no row, which still ends in SQLITE_DONE and
    // keeps the first date. An unknown id passes here too, and StandingLocked then reports it.
    SqlStatement update(db,
                        "UPDATE players SET best = ?2, reached = strftime('%Y-%m-%dT%H:%M:%SZ', 'now')"
                        " WHERE id = ?1 AND best < ?2;");
    update.Text(1, id).Int(2, score);
    if (update.Step() != SQLITE_DONE) return Fail();
    return StandingLocked(id, out);
}

ScoreStore::Outcome SqliteScoreStore::StandingOf(const std::string& id, Standing& out) {
    const std::lock_guard guard(lock);
    return StandingLocked(id, out);
}

// The caller holds the lock, which cannot be taken twice. Bests of 50, 40, 40 and 10 rank 1, 2, 2
// and 4.
ScoreStore::Outcome SqliteScoreStore::StandingLocked(const std::string& id, Standing& out) {
    SqlStatement s(db,
                   "SELECT best, (SELECT COUNT(*) FROM players AS higher WHERE higher.best > p.best) + 1,"
                   " (SELECT COUNT(*) FROM players WHERE best > 0) FROM players AS p WHERE id = ?1;");
    s.Text(1, id);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) return Outcome::UnknownPlayer;
    if (rc != SQLITE_ROW) return Fail();
    out.score = static_cast<int>(s.ColumnInt(0));
    out.rank = s.ColumnInt(1);
    out.players = s.ColumnInt(2);
    return Outcome::Ok;
}

ScoreStore::Outcome SqliteScoreStore::Top(int limit, std::vector<RankedPlayer>& out) {
    const std::lock_guard guard(lock);
    // Equal scores in the order Redis gives them (member names descending), so both backends agree.
    SqlStatement s(
        db,
        "SELECT id, name, best, reached, (SELECT COUNT(*) FROM players AS higher WHERE higher.best > p.best) + 1"
        " FROM players AS p WHERE best > 0 ORDER BY best DESC, id DESC LIMIT ?1;");
    s.Int(1, limit);
    int rc = SQLITE_OK;
    // Rows are appended to whatever out holds, and a failure midway leaves those already read.
    // Rank is column 4 and the date column 3, the reverse of their order in RankedPlayer.
    while ((rc = s.Step()) == SQLITE_ROW) {
        out.push_back(
            {s.ColumnText(0), s.ColumnText(1), static_cast<int>(s.ColumnInt(2)), s.ColumnInt(4), s.ColumnText(3)});
    }
    return rc == SQLITE_DONE ? Outcome::Ok : Fail();
}
