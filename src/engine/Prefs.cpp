#include "engine/Prefs.h"

#include <sqlite3.h>

#include <cerrno>

#include "engine/Log.h"

namespace eng {

namespace {

// Starting may wait a moment for a store another program is busy with; play never does.
constexpr int OPEN_BUSY_MILLIS = 500;
constexpr int RETRY_BUSY_MILLIS = 0;

// SQLite reports a full disk met while growing its shared-memory file as an I/O error; the
// system's own error tells the player the truth.
Prefs::SaveProblem ProblemOf(const PrefsFile::Result& result) {
    switch (result.systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Prefs::SaveProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return Prefs::SaveProblem::ReadOnly;
        default: break;
    }
    switch (result.code & 0xff) {
        case SQLITE_OK: return Prefs::SaveProblem::None;
        case SQLITE_FULL: return Prefs::SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return Prefs::SaveProblem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Prefs::SaveProblem::InUse;
        default: return Prefs::SaveProblem::Failing;
    }
}

}  // namespace

Prefs::Prefs() : store({}) {}

Prefs::Prefs(const std::filesystem::path& path) : file(path), store(path), nextRetry(RETRY_SECONDS) {
    const PrefsFile::Result opened = store.OpenWritable(OPEN_BUSY_MILLIS, rows);
    if (opened.Ok()) return;
    if (opened.status == PrefsFile::Status::Damaged) {
        Recover(opened.message);
        return;
    }
    // Unavailable is not broken: show what the file holds and leave it where it is.
    const PrefsFile::Result read = store.OpenReadOnly(rows);
    if (read.status == PrefsFile::Status::Damaged) rows = store.Salvage();
    store.Close();
    problem = ProblemOf(opened);
    if (read.Ok() || !rows.empty()) {
        Log::Error("preference store " + file.string() + " cannot be written (" + opened.message +
                   "); showing the progress it holds and keeping changes in memory until it can be saved");
    } else {
        Log::Error("preference store could not be opened at " + file.string() + " (" + opened.message +
                   "); keeping progress in memory only until it can be saved");
    }
}

Prefs::~Prefs() {
    if (file.empty() || !HasPending()) return;
    // The last chance, from a fresh handle in case the old one went bad.
    store.Close();
    Flush();
    if (!HasPending()) return;
    std::string keys;
    for (const std::string& key : pending) keys += (keys.empty() ? "" : ", ") + key;
    Log::Error("preference store " + file.string() + " could not be saved before exit; lost changes: " +
               (wipePending ? "erase all" + std::string(keys.empty() ? "" : ", ") : "") + keys);
}

// ---- reading, always from memory ----

const PrefsValue* Prefs::Find(std::string_view key, PrefsValue::Type type) const {
    const auto it = rows.find(key);
    return it != rows.end() && it->second.type == type ? &it->second : nullptr;
}

bool Prefs::HasKey(std::string_view key) const { return rows.find(key) != rows.end(); }

int Prefs::GetInt(std::string_view key, int fallback) const {
    const PrefsValue* v = Find(key, PrefsValue::Type::Int);
    return v ? static_cast<int>(v->integer) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const PrefsValue* v = Find(key, PrefsValue::Type::Float);
    return v ? static_cast<float>(v->real) : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const PrefsValue* v = Find(key, PrefsValue::Type::String);
    return v ? v->text : std::string(fallback);
}

// ---- writing through ----

bool Prefs::Set(std::string_view key, PrefsValue value) {
    // The game saves a total each time it is shown (the gold on every coin), often unchanged; a value
    // the store already holds needs no durable write, which would cost a disk flush each time.
    if (IsSaved(key, value)) return true;
    rows.insert_or_assign(std::string(key), std::move(value));
    pending.emplace(key);
    return Flush();
}

bool Prefs::IsSaved(std::string_view key, const PrefsValue& value) const {
    if (wipePending || pending.contains(key)) return false;
    const auto it = rows.find(key);
    return it != rows.end() && it->second == value;
}

bool Prefs::SetInt(std::string_view key, int value) { return Set(key, {PrefsValue::Type::Int, value, 0.0, {}}); }
bool Prefs::SetFloat(std::string_view key, float value) { return Set(key, {PrefsValue::Type::Float, 0, value, {}}); }
bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Set(key, {PrefsValue::Type::String, 0, 0.0, std::string(value)});
}

bool Prefs::DeleteKey(std::string_view key) {
    if (const auto it = rows.find(key); it != rows.end()) rows.erase(it);
    pending.emplace(key);
    return Flush();
}

bool Prefs::DeleteAll() {
    rows.clear();
    pending.clear();
    wipePending = true;
    return Flush();
}

void Prefs::Tick(double now) {
    if (file.empty() || (!HasPending() && problem == SaveProblem::None) || now < nextRetry) return;
    nextRetry = now + RETRY_SECONDS;
    Flush();
}

bool Prefs::Retry() {
    Flush();
    return !HasPending();
}

bool Prefs::Flush() {
    if (batchDepth > 0) return false;
    if (file.empty()) {
        pending.clear();
        wipePending = false;
        return true;
    }
    if (!store.Writable() && !Reconnect()) return false;
    if (!HasPending()) {
        Report({});
        return true;
    }
    PrefsChanges changes;
    for (const std::string& key : pending) {
        const auto it = rows.find(key);
        changes.emplace(key, it != rows.end() ? std::optional<PrefsValue>(it->second) : std::nullopt);
    }
    const PrefsFile::Result written = store.Apply(wipePending, changes);
    if (written.Ok()) {
        pending.clear();
        wipePending = false;
        Report(written);
        return true;
    }
    if (written.status == PrefsFile::Status::Damaged) {
        Recover(written.message);
        return !HasPending();
    }
    // A lock passes by itself; after anything else the next try starts from a fresh handle.
    if (ProblemOf(written) != SaveProblem::InUse) store.Close();
    Report(written);
    return false;
}

bool Prefs::Reconnect() {
    PrefsRows disk;
    const PrefsFile::Result opened = store.OpenWritable(RETRY_BUSY_MILLIS, disk);
    if (opened.status == PrefsFile::Status::Damaged) {
        Recover(opened.message);
        return store.Writable();
    }
    if (!opened.Ok()) {
        Report(opened);
        return false;
    }
    // The disk is the truth for every key not changed since; pending changes are newer.
    if (!wipePending) {
        for (auto& [key, value] : disk) {
            if (!pending.contains(key)) rows.insert_or_assign(key, std::move(value));
        }
    }
    return true;
}

void Prefs::Recover(const std::string& reason) {
    // What is in memory is newer than anything salvaged, so salvage only fills the gaps.
    for (auto& [key, value] : store.Salvage()) rows.emplace(key, std::move(value));
    setAside = store.SetAside(reason);
    if (!setAside) {
        Report({PrefsFile::Status::Unavailable, SQLITE_IOERR, "the damaged store could not be set aside", 0});
        return;
    }
    wipePending = true;
    for (const auto& entry : rows) pending.insert(entry.first);
    PrefsRows fresh;
    const PrefsFile::Result opened = store.OpenWritable(RETRY_BUSY_MILLIS, fresh);
    if (!opened.Ok()) {
        store.Close();
        Report(opened);
        return;
    }
    PrefsChanges changes;
    for (const auto& [key, value] : rows) changes.emplace(key, value);
    const PrefsFile::Result written = store.Apply(true, changes);
    if (written.Ok()) {
        pending.clear();
        wipePending = false;
    } else {
        store.Close();
    }
    Report(written);
}

void Prefs::Report(const PrefsFile::Result& result) {
    const SaveProblem now = result.Ok() ? SaveProblem::None : ProblemOf(result);
    if (now == problem) return;
    problem = now;
    if (now == SaveProblem::None) {
        Log::Info("preference store " + file.string() + " is saving again; every pending change is on disk");
    } else {
        Log::Error("preference store " + file.string() + " cannot save (" + result.message +
                   "); changes are kept in memory and retried");
    }
}

}  // namespace eng
