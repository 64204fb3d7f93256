#pragma once
// A prepared SQLite statement that finalizes itself. Values are always bound, never spliced into
// the SQL text.
//
// Header-only on purpose, and needing nothing but SQLite: the preference store, the local
// leaderboard and the leaderboard server (a program of its own, which does not link the engine)
// all prepare their SQL through this one class.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace eng {

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql) {
        prepareCode = db ? sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) : SQLITE_MISUSE;
        if (prepareCode != SQLITE_OK) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }
    ~SqlStatement() { sqlite3_finalize(stmt); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    explicit operator bool() const { return stmt != nullptr; }
    // Why preparing failed (SQLITE_MISUSE without a database), or SQLITE_OK.
    int PrepareCode() const { return prepareCode; }

    SqlStatement& Text(int i, std::string_view text) {
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqlStatement& Int(int i, long long value) {
        sqlite3_bind_int64(stmt, i, value);
        return *this;
    }
    SqlStatement& Real(int i, double value) {
        sqlite3_bind_double(stmt, i, value);
        return *this;
    }
    // Ready to run again with new values; a kept statement saves preparing the SQL every time.
    void Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code; a statement that failed to prepare is an error.
    int Step() { return stmt ? sqlite3_step(stmt) : SQLITE_MISUSE; }

    long long ColumnInt(int i) const { return sqlite3_column_int64(stmt, i); }
    double ColumnReal(int i) const { return sqlite3_column_double(stmt, i); }
    // The whole text, embedded NULs included; empty for NULL.
    std::string ColumnText(int i) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : std::string();
    }
    bool IsNull(int i) const { return sqlite3_column_type(stmt, i) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt = nullptr;
    int prepareCode = SQLITE_OK;
};

}  // namespace eng
