#pragma once
// The SQLite file behind the preference store, and nothing else: opening it for writing or only
// for reading, proving it is an intact store of ours, reading every row, writing a batch of
// changes in one durable transaction, salvaging the rows a damaged file still gives up, and moving
// a damaged file aside. Every answer says whether a failure means the file is damaged (only then
// may it be set aside) or merely unavailable for now (full disk, lock, read-only, I/O).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

struct PrefsValue {
    enum class Type { Int = 1, Float = 2, String = 3 };
    Type type = Type::Int;
    long long integer = 0;
    double real = 0.0;
    std::string text;

    // A value read from the store fills every field; only the one its type names counts.
    friend bool operator==(const PrefsValue& a, const PrefsValue& b) {
        if (a.type != b.type) return false;
        switch (a.type) {
            case Type::Int: return a.integer == b.integer;
            case Type::Float: return a.real == b.real;
            case Type::String: return a.text == b.text;
        }
        return false;
    }
};

using PrefsRows = std::map<std::string, PrefsValue, std::less<>>;
// A key mapped to none is deleted.
using PrefsChanges = std::map<std::string, std::optional<PrefsValue>, std::less<>>;

class PrefsFile {
public:
    enum class Status { Ok, Damaged, Unavailable };
    struct Result {
        Status status = Status::Ok;
        int code = 0;  // SQLite's primary result code
        std::string message;
        int systemError = 0;  // the errno behind it, when the system refused
        bool Ok() const { return status == Status::Ok; }
    };

    explicit PrefsFile(std::filesystem::path file) : file(std::move(file)) {}
    ~PrefsFile() { Close(); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens (creating the file if needed) for writing and reads every row into `rows`. A lock
    // held elsewhere is waited for at most `busyMillis`.
    Result OpenWritable(int busyMillis, PrefsRows& rows);
    // Opens without ever writing and reads every row; the last resort when writing is impossible.
    Result OpenReadOnly(PrefsRows& rows);
    bool Writable() const { return db != nullptr && writable; }
    void Close();

    // Writes the changes in one transaction, after erasing every row when `wipe` is set; either
    // all of it is durable on return or none of it is.
    Result Apply(bool wipe, const PrefsChanges& changes);

    // Every row a damaged file still yields, reading from both ends past a bad page.
    PrefsRows Salvage() const;
    // Renames the file (with its write-ahead files) to a ".broken-<time>" name beside it.
    std::optional<std::filesystem::path> SetAside(const std::string& reason);

    const std::filesystem::path& Path() const { return file; }

private:
    Result Prepare(PrefsRows& rows);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool writable = false;
};

}  // namespace eng
