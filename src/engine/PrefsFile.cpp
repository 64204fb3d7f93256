#include "engine/PrefsFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/SetAside.h"
#include "engine/SqlStatement.h"

namespace eng {

namespace {

// The value column has no declared type, so SQLite stores what is bound without converting it: a
// text "12" stays text. WITHOUT ROWID keeps the rows in the key's own tree, which Salvage can walk
// from either end.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID;";
// Must list the same names in the same order as SCHEMA, because Prepare compares the whole list
// and calls any difference damage.
const std::vector<std::string> COLUMNS{"key", "type", "value"};

// Writes happen between frames: a store busy elsewhere is retried later, never waited for.
constexpr int WRITE_BUSY_MILLIS = 0;

// Only a file that is not a database, or one SQLite finds corrupt, is damaged; anything else
// (full disk, I/O error, lock, read-only, permission) may pass and must leave the file alone.
PrefsFile::Status StatusOf(int code) {
    // The low byte is the primary code and the higher bits only refine it. SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR, so it counts as Unavailable.
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return PrefsFile::Status::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return PrefsFile::Status::Damaged;
        default: return PrefsFile::Status::Unavailable;
    }
}

PrefsFile::Result Outcome(sqlite3* db, int code) {
    const int primary = code & 0xff;
    // The handle's own message is more precise, but it describes the latest call on that handle.
    // When there is no handle, or it records no error, the general text for the code is used.
    std::string message = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {StatusOf(code), primary, std::move(message), db ? sqlite3_system_errno(db) : 0};
}

PrefsFile::Result Damaged(std::string why) { return {PrefsFile::Status::Damaged, SQLITE_CORRUPT, std::move(why)}; }

void Bind(SqlStatement& q, int i, const PrefsValue& v) {
    switch (v.type) {
        case PrefsValue::Type::Int: q.Int(i, v.integer); break;
        case PrefsValue::Type::Float: q.Real(i, v.real); break;
        case PrefsValue::Type::String: q.Text(i, v.text); break;
    }
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

PrefsValue ValueAt(const SqlStatement& q, int typeColumn, int valueColumn) {
    PrefsValue v;
    v.type = static_cast<PrefsValue::Type>(q.ColumnInt(typeColumn));
    v.integer = q.ColumnInt(valueColumn);
    v.real = q.ColumnReal(valueColumn);
    v.text = q.ColumnText(valueColumn);
    return v;
}

// Reads rows until the end or the first error, keeping those read; the code of the last step.
int ReadRows(sqlite3* db, const char* sql, PrefsRows& rows) {
    SqlStatement q(db, sql);
    if (!q) return q.PrepareCode();
    int rc = SQLITE_ROW;
    while ((rc = q.Step()) == SQLITE_ROW) {
        if (!q.IsNull(0)) rows.emplace(q.ColumnText(0), ValueAt(q, 1, 2));
    }
    return rc;
}

int Columns(sqlite3* db, std::vector<std::string>& names) {
    SqlStatement q(db, "PRAGMA table_info(prefs);");
    if (!q) return q.PrepareCode();
    int rc = SQLITE_ROW;
    while ((rc = q.Step()) == SQLITE_ROW) names.push_back(q.ColumnText(1));
    return rc;
}

// The first line of SQLite's own check: "ok" for an intact file.
int Integrity(sqlite3* db, std::string& verdict) {
    SqlStatement q(db, "PRAGMA integrity_check(1);");
    if (!q) return q.PrepareCode();
    const int rc = q.Step();
    if (rc == SQLITE_ROW) verdict = q.ColumnText(0);
    return rc;
}

// A read-only folder cannot hold the shared-memory file that write-ahead reading needs; the
// immutable form reads the main file without it (and without locks).
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Bytes outside the plain set are escaped, since a '?' or '#' in a folder name would end the
    // path early. "a b?.db" becomes "file:a%20b%3F.db?immutable=1". The byte is unsigned because
    // isalnum must not be given a negative value.
    for (const unsigned char c : file.string()) {
        const bool plain = std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

sqlite3* OpenHandle(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

}  // namespace

// Can be called repeatedly. Clearing both fields makes Writable() false, so a later Apply is
// refused instead of using a closed handle.
void PrefsFile::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    writable = false;
}

PrefsFile::Result PrefsFile::OpenWritable(int busyMillis, PrefsRows& rows) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Result r = Outcome(db, rc);
        Close();
        return r;
    }
    // SQLite quietly falls back to reading when the file or its folder refuses writes.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        return {Status::Unavailable, SQLITE_READONLY, "the file cannot be written", EROFS};
    }
    writable = true;
    sqlite3_busy_timeout(db, busyMillis);
    // FULL sync makes every committed write survive a crash or power loss.
    int step = Exec(db, "PRAGMA journal_mode=WAL;");
    if (step == SQLITE_OK) step = Exec(db, "PRAGMA synchronous=FULL;");
#ifdef __EMSCRIPTEN__
    // The page copies each changed file whole after every commit (tools/web/storage.js), so the
    // log is checkpointed early and kept small instead of growing to its default 4 MB.
    if (step == SQLITE_OK) step = Exec(db, "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=131072;");
#endif
    Result r = step == SQLITE_OK ? Prepare(rows) : Outcome(db, step);
    if (!r.Ok()) {
        Close();
        return r;
    }
    sqlite3_busy_timeout(db, WRITE_BUSY_MILLIS);
    return r;
}

PrefsFile::Result PrefsFile::OpenReadOnly(PrefsRows& rows) {
    Close();
    Result last{Status::Unavailable, SQLITE_CANTOPEN, "cannot open", 0};
    // The plain way goes first because it also sees changes still in the write-ahead file; the
    // immutable way reads the main file alone.
    const std::pair<std::string, int> ways[] = {
        {file.string(), SQLITE_OPEN_READONLY},
        {ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : ways) {
        db = OpenHandle(name, flags);
        if (!db) continue;
        sqlite3_busy_timeout(db, WRITE_BUSY_MILLIS);
        // A map of its own for each attempt, so rows read before an error do not reach the caller.
        PrefsRows read;
        last = Prepare(read);
        if (last.Ok()) {
            rows = std::move(read);
            return last;
        }
        Close();
        // Damage ends the search, while an unavailable file gets the next way. If that one cannot
        // even be opened, last still holds the earlier reason.
        if (last.status == Status::Damaged) return last;
    }
    return last;
}

// Expects db to be open and writable to be set already, since that flag decides whether a missing
// table may be created.
PrefsFile::Result PrefsFile::Prepare(PrefsRows& rows) {
    std::vector<std::string> columns;
    int rc = Columns(db, columns);
    if (rc != SQLITE_DONE) return Outcome(db, rc);
    if (columns.empty()) {
        if (!writable) return {};  // no table yet: an empty store
        rc = Exec(db, SCHEMA);
        if (rc != SQLITE_OK) return Outcome(db, rc);
        // The table was just made from SCHEMA, so its layout is known and the remaining checks run
        // as for an old file.
        columns = COLUMNS;
    }
    // Another layout would take reads but may refuse writes; it is not a store of ours.
    if (columns != COLUMNS) return Damaged("the prefs table has an unexpected layout");
    std::string verdict;
    rc = Integrity(db, verdict);
    if (rc != SQLITE_ROW) return Outcome(db, rc);
    if (verdict != "ok") return Damaged("integrity check: " + verdict);
    rc = ReadRows(db, "SELECT key, type, value FROM prefs;", rows);
    return rc == SQLITE_DONE ? Result{} : Outcome(db, rc);
}

PrefsFile::Result PrefsFile::Apply(bool wipe, const PrefsChanges& changes) {
    if (!Writable()) return {Status::Unavailable, SQLITE_CANTOPEN, "the store is not open for writing", 0};
    int rc = Exec(db, "BEGIN IMMEDIATE;");
    if (rc == SQLITE_OK && wipe) rc = Exec(db, "DELETE FROM prefs;");
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        SqlStatement q(db, value ? "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"
                                 : "DELETE FROM prefs WHERE key = ?1;");
        if (!q) {
            rc = q.PrepareCode();
            break;
        }
        q.Text(1, key);
        if (value) Bind(q.Int(2, static_cast<int>(value->type)), 3, *value);
        rc = q.Step();
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT;");
    if (rc == SQLITE_OK) return {};
    Result r = Outcome(db, rc);
    Exec(db, "ROLLBACK;");
    return r;
}

PrefsRows PrefsFile::Salvage() const {
    PrefsRows rows;
    for (const std::string& name : {file.string(), ImmutableUri(file)}) {
        sqlite3* reader = OpenHandle(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!reader) continue;
        // A bad page stops a scan; the other direction reaches the rows beyond it.
        const int forward = ReadRows(reader, "SELECT key, type, value FROM prefs ORDER BY key;", rows);
        // With keys a to e and a bad page at c, the forward scan gives a and b and the backward
        // one adds e and d.
        if (forward != SQLITE_DONE) ReadRows(reader, "SELECT key, type, value FROM prefs ORDER BY key DESC;", rows);
        sqlite3_close_v2(reader);
        // The immutable way is tried only when the plain one ended in an error and gave no rows. A
        // complete scan of an empty table also ends the search.
        if (forward == SQLITE_DONE || !rows.empty()) break;
    }
    return rows;
}

std::optional<std::filesystem::path> PrefsFile::SetAside(const std::string& reason) {
    Close();
    std::error_code ec;
    const std::optional<std::filesystem::path> aside = eng::SetAside::Move(file, ec);
    if (!aside) {
        Log::Error("preference store " + file.string() + " is unreadable (" + reason +
                   ") and could not be set aside: " + ec.message());
        return std::nullopt;
    }
    // The write-ahead files belong to the broken store; move them along with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string why;
        if (AtomicFile::MayReplace(aside->string() + suffix, why)) {
            std::filesystem::rename(file.string() + suffix, aside->string() + suffix, ec);
        } else {
            Log::Error("cannot move " + file.string() + suffix + " aside: " + why);
        }
    }
    Log::Error("preference store " + file.string() + " is unreadable (" + reason + "); moved it to " + aside->string() +
               " and started a fresh store with the values it still held");
    return aside;
}

}  // namespace eng
