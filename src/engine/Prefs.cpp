#include "engine/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID;";

// A statement that finalizes itself; keys and values are always bound, never spliced into SQL.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
    sqlite3_stmt* get() const { return stmt; }
    void BindText(int i, std::string_view text) {
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt = nullptr;
};

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

Prefs::Prefs() { OpenMemory(); }

Prefs::Prefs(const std::filesystem::path& path) : file(path) {
    if (OpenFile()) return;
    Log::Error("preference store could not be opened at " + file.string() + "; keeping progress in memory only");
    OpenMemory();
}

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

bool Prefs::OpenMemory() {
    Close();
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        Close();
        return false;
    }
    return Prepare();
}

bool Prefs::Prepare() {
    char* error = nullptr;
    // FULL sync makes every committed write survive a crash or power loss.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        return false;
    }
    // Reading the table proves the file really is a store of ours.
    Statement probe(db, "SELECT count(*) FROM prefs;");
    return probe && sqlite3_step(probe.get()) == SQLITE_ROW;
}

bool Prefs::OpenFile() {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Close();
        const int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            if (Prepare()) return true;
        }
        const std::string reason = db ? sqlite3_errmsg(db) : "cannot open";
        Close();
        if (attempt == 0 && std::filesystem::exists(file, ec)) {
            SetAside(reason);
            continue;
        }
        return false;
    }
    return false;
}

void Prefs::SetAside(std::string_view reason) {
    std::error_code ec;
    // Never over an earlier broken store: one set aside in the same second keeps its own name.
    const std::string base = file.string() + ".broken-" + Timestamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("preference store " + file.string() + " is unreadable (" + std::string(reason) +
                   ") and could not be set aside: " + ec.message());
        return;
    }
    // The write-ahead files belong to the broken store; move them along with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ec);
    }
    setAside = aside;
    Log::Error("preference store " + file.string() + " is unreadable (" + std::string(reason) + "); moved it to " +
               aside.string() + " and started a fresh store");
}

bool Prefs::HasKey(std::string_view key) const {
    Statement q(db, "SELECT 1 FROM prefs WHERE key = ?1;");
    if (!q) return false;
    q.BindText(1, key);
    return sqlite3_step(q.get()) == SQLITE_ROW;
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    Statement q(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 1;");
    if (!q) return fallback;
    q.BindText(1, key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return fallback;
    return static_cast<int>(sqlite3_column_int64(q.get(), 0));
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    Statement q(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 2;");
    if (!q) return fallback;
    q.BindText(1, key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return fallback;
    return static_cast<float>(sqlite3_column_double(q.get(), 0));
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    Statement q(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 3;");
    if (!q) return std::string(fallback);
    q.BindText(1, key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 0))) : std::string();
}

bool Prefs::Write(std::string_view key, Type type, const std::string& text, long long integer, double real) {
    Statement q(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;");
    bool ok = static_cast<bool>(q);
    if (ok) {
        q.BindText(1, key);
        sqlite3_bind_int(q.get(), 2, static_cast<int>(type));
        switch (type) {
            case Type::Int: sqlite3_bind_int64(q.get(), 3, integer); break;
            case Type::Float: sqlite3_bind_double(q.get(), 3, real); break;
            case Type::String: q.BindText(3, text); break;
        }
        ok = sqlite3_step(q.get()) == SQLITE_DONE;
    }
    if (!ok) {
        Log::Error("preference \"" + std::string(key) + "\" could not be saved: " + (db ? sqlite3_errmsg(db) : "no store"));
    }
    return ok;
}

bool Prefs::SetInt(std::string_view key, int value) { return Write(key, Type::Int, {}, value, 0); }
bool Prefs::SetFloat(std::string_view key, float value) { return Write(key, Type::Float, {}, 0, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Write(key, Type::String, std::string(value), 0, 0);
}

bool Prefs::DeleteKey(std::string_view key) {
    Statement q(db, "DELETE FROM prefs WHERE key = ?1;");
    bool ok = static_cast<bool>(q);
    if (ok) {
        q.BindText(1, key);
        ok = sqlite3_step(q.get()) == SQLITE_DONE;
    }
    if (!ok) Log::Error("preference \"" + std::string(key) + "\" could not be deleted");
    return ok;
}

bool Prefs::DeleteAll() {
    const bool ok = db && sqlite3_exec(db, "DELETE FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) Log::Error("preference store could not be erased");
    return ok;
}

}  // namespace eng
