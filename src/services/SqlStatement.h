#pragma once
// A prepared SQLite statement that finalizes itself. Values are always bound, never spliced into
// the SQL text.
#include <sqlite3.h>

#include <string>
#include <string_view>

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }
    ~SqlStatement() { sqlite3_finalize(stmt); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    explicit operator bool() const { return stmt != nullptr; }
    SqlStatement& Text(int i, std::string_view text) {
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqlStatement& Int(int i, long long value) {
        sqlite3_bind_int64(stmt, i, value);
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
    std::string ColumnText(int i) const {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* stmt = nullptr;
};
