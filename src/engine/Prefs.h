#pragma once
// The persistent preference store: typed integer, float and string values under string keys,
// kept in SQLite. Every write is durable when the call returns. A store file that cannot be
// opened as a store is set aside (renamed, never deleted) and a fresh store begins.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

class Prefs {
public:
    // An in-memory store (tests, or when the data folder cannot be written).
    Prefs();
    explicit Prefs(const std::filesystem::path& file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Each returns false (and logs) when the value could not be stored.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    const std::filesystem::path& File() const { return file; }
    // Where a broken store was moved aside at open, if it was.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return setAside; }

private:
    enum class Type { Int = 1, Float = 2, String = 3 };
    bool OpenFile();
    bool OpenMemory();
    bool Prepare();
    void SetAside(std::string_view reason);
    void Close();
    bool Write(std::string_view key, Type type, const std::string& text, long long integer, double real);

    std::filesystem::path file;
    std::optional<std::filesystem::path> setAside;
    sqlite3* db = nullptr;
};

}  // namespace eng
