#pragma once
// The persistent preference store: typed integer, float and string values under string keys.
// Values are read from memory and written through to an SQLite file at once, durable when the
// write returns. A write the file refuses (full disk, lock, read-only folder, I/O error) is kept
// in memory, newest value per key, and retried at the next change and every few seconds until it
// lands; Problem() says why saving is impossible meanwhile, so the game can tell the player. Only
// a damaged file is set aside (renamed, never deleted), and the rows it still held go into the
// fresh store; a file that is merely unavailable stays where it is and is read if it can be.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/PrefsFile.h"

namespace eng {

class Prefs {
public:
    // Why changes are not reaching the disk right now.
    enum class SaveProblem { None, DiskFull, ReadOnly, InUse, Failing };
    static constexpr double RETRY_SECONDS = 3.0;

    // An in-memory store for tests and tools: nothing to save, so never a problem.
    Prefs();
    explicit Prefs(const std::filesystem::path& file);
    // Makes a last attempt at whatever is still pending, and names what is lost if it fails.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Changes made while a Batch lives reach the disk together, in one transaction, when the last
    // open Batch ends: values that belong together (a level and the gold it paid, one of each
    // item) are never saved half. Inside a batch a setter keeps its change pending and says false.
    class Batch {
    public:
        explicit Batch(Prefs& prefs) : prefs(prefs) { ++prefs.batchDepth; }
        ~Batch() {
            if (--prefs.batchDepth == 0) prefs.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs;
    };

    // Each returns true when the change is on disk; false when it is kept pending in memory.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Once a frame with the world's clock: retries pending changes when a retry is due.
    void Tick(double now);
    // Tries to write what is pending now; true when nothing is left pending.
    bool Retry();

    SaveProblem Problem() const { return problem != SaveProblem::None ? problem : backing; }
    // What the storage under the file says: in the browser the file lives in memory and the
    // page's IndexedDB keeps it, so a write the file took is kept only once that storage took it.
    void SetBackingProblem(SaveProblem now) { backing = now; }
    bool HasPending() const { return wipePending || !pending.empty(); }
    // True when the file was read but cannot be written, so changes live in memory for now.
    bool IsReadOnly() const { return !file.empty() && !store.Writable(); }

    const std::filesystem::path& File() const { return file; }
    // Where a broken store was moved aside, if it was.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return setAside; }

private:
    bool Set(std::string_view key, PrefsValue value);
    // True when the store already holds exactly this value and nothing about the key is pending.
    bool IsSaved(std::string_view key, const PrefsValue& value) const;
    bool Flush();
    bool Reconnect();
    void Recover(const std::string& reason);
    void Report(const PrefsFile::Result& result);
    const PrefsValue* Find(std::string_view key, PrefsValue::Type type) const;

    std::filesystem::path file;
    PrefsFile store;
    PrefsRows rows;
    std::set<std::string, std::less<>> pending;
    bool wipePending = false;
    int batchDepth = 0;
    SaveProblem problem = SaveProblem::None;
    SaveProblem backing = SaveProblem::None;
    double nextRetry = 0.0;
    std::optional<std::filesystem::path> setAside;
};

}  // namespace eng
