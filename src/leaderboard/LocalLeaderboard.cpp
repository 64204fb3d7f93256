/*
 * Keeps one best score per board and player in SQLite and works out ranks, pages and totals from
 * it. The constructor opens the database and creates the table; later calls prepare a statement,
 * bind, step and run the completion before returning. Failures go through Fail, which stores the
 * message that Authenticate answers false for and LoadPage puts on the page.
 */
#include "leaderboard/LocalLeaderboard.h"

#include "engine/Log.h"
#include "engine/SqlStatement.h"

using eng::SqlStatement;

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " best INTEGER NOT NULL,"
    " reached TEXT NOT NULL,"
    " PRIMARY KEY (board, player)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_by_best ON scores (board, best DESC);";

// A lower score leaves the best and its date alone.
constexpr const char* REPORT =
    "INSERT INTO scores (board, player, best, reached) VALUES (?1, ?2, ?3, date('now'))"
    " ON CONFLICT (board, player) DO UPDATE SET best = excluded.best, reached = excluded.reached"
    " WHERE excluded.best > scores.best;";

// The rank is the number of strictly higher scores plus one, so 9, 7, 7, 3 rank 1, 2, 2, 4. Ties
// are listed by earlier date, then by name, which gives a fixed order.
constexpr const char* TOP =
    "SELECT player, best, reached, (SELECT COUNT(*) FROM scores AS higher"
    "  WHERE higher.board = s.board AND higher.best > s.best) + 1"
    " FROM scores AS s WHERE board = ?1 ORDER BY best DESC, reached ASC, player ASC LIMIT ?2;";

constexpr const char* OWN =
    "SELECT best, (SELECT COUNT(*) FROM scores AS higher WHERE higher.board = s.board AND higher.best > s.best) + 1"
    " FROM scores AS s WHERE board = ?1 AND player = ?2;";

constexpr const char* COUNT = "SELECT COUNT(*) FROM scores WHERE board = ?1;";

}  // namespace

LocalLeaderboard::LocalLeaderboard(const std::filesystem::path& folder, std::string profile)
    : path(folder.empty() ? ":memory:" : (folder / FILE_NAME).string()), profile(std::move(profile)) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("cannot open");
        return;
    }
    if (sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot set up");
}

// Runs after a failed open too: SQLite usually leaves a handle to close even then, and closing
// null does nothing.
LocalLeaderboard::~LocalLeaderboard() { sqlite3_close(db); }

// Call it right after the failing step, since a later SQLite call can replace the message. It
// returns false so that a caller can end a condition with it, as ReportScore does.
bool LocalLeaderboard::Fail(const std::string& what) {
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    problem =
        "leaderboard " + path + ": " + what + ": " + why + " (check the data folder's permissions and free space)";
    eng::Log::Error(problem);
    return false;
}

// The local player is always who the data folder belongs to.
void LocalLeaderboard::Authenticate(std::function<void(bool)> done) {
    if (done) done(problem.empty());
}

void LocalLeaderboard::ReportScore(int score, std::string_view board, std::function<void(bool)> done) {
    bool ok = false;
    // 0 and 92 are turned away before the database is touched; done still runs, with false.
    if (score < MIN_SCORE || score > MAX_SCORE) {
        eng::Log::Error("leaderboard: score " + std::to_string(score) + " is outside " + std::to_string(MIN_SCORE) +
                        ".." + std::to_string(MAX_SCORE) + "; not stored");
    } else if (SqlStatement s(db, REPORT); !s) {
        Fail("cannot store a score");
    } else {
        s.Text(1, board).Text(2, profile).Int(3, score);
        // A score below the stored best also ends in SQLITE_DONE, so done gets true although the
        // row stays as it was.
        ok = s.Step() == SQLITE_DONE || Fail("cannot store a score");
    }
    if (done) done(ok);
}

void LocalLeaderboard::LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) {
    LeaderboardPage page;
    SqlStatement top(db, TOP);
    SqlStatement own(db, OWN);
    SqlStatement count(db, COUNT);
    // All three are prepared before any is read, so a failed preparation gives a page that holds
    // only the problem.
    if (!top || !own || !count) {
        Fail("cannot read");
        page.problem = problem;
    } else {
        top.Text(1, board).Int(2, limit);
        while (top.Step() == SQLITE_ROW) {
            const std::string player = top.ColumnText(0);
            page.top.push_back({static_cast<int>(top.ColumnInt(3)), player, static_cast<int>(top.ColumnInt(1)),
                                top.ColumnText(2), player == profile});
        }
        own.Text(1, board).Text(2, profile);
        // No row means this profile has no score on the board, and the rank stays 0.
        if (own.Step() == SQLITE_ROW) {
            page.ownScore = static_cast<int>(own.ColumnInt(0));
            page.ownRank = static_cast<int>(own.ColumnInt(1));
        }
        count.Text(1, board);
        page.players = count.Step() == SQLITE_ROW ? static_cast<int>(count.ColumnInt(0)) : 0;
    }
    if (done) done(std::move(page));
}
