#pragma once
// The nine tutorial flags: which hint panels the player has dismissed and which items have been
// introduced. They live in their own one-line file, "Data.txt", nine "0"/"1" fields joined by "=",
// read once when the play scene starts, repaired or created when needed, and rewritten whole (and
// atomically) on every change; a write the disk refuses is retried. A file that cannot be read, or
// whose first line is too long or not text, is set aside (renamed, never deleted) and a fresh one
// begins. Resetting progress does not touch it.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "rules/TutorialFlags.h"

class ClientData : public eng::Component {
public:
    static inline ClientData* gClientData = nullptr;

    // ---- flag numbers (not the popup numbers of ScConst): the file's fields in order ----
    using Flag = TutorialFlags::Flag;
    using enum TutorialFlags::Flag;
    static constexpr int ClientDataCount = TutorialFlags::COUNT;
    static constexpr const char* FILE_NAME = "Data.txt";

    enum class Platform { Desktop, IOS, Android };

    // The player's data folder (--data-dir). Until it is set, a new instance uses the folder of the
    // world's preference store, and with an in-memory store keeps the flags in memory only.
    static void SetDataFolder(std::filesystem::path folder) { dataFolder = std::move(folder); }
    // A flags file in `folder` with every hint seen and every item introduced, for a run that must
    // not stop at one (the bench); false when it could not be written.
    static bool WriteAllSeen(const std::filesystem::path& folder);
    // Where the flags file lies: on iOS in the documents folder beside the persistent data folder,
    // on Android beside it, on the desktop inside the player's data folder.
    static std::string PathForPlatform(Platform platform, std::string_view folder, std::string_view fileName);
    // The folder path cut before its last "/" (trailing slashes ignored).
    static std::string ParentOf(std::string_view folder);
    // The two parts joined with exactly one "/".
    static std::string Combine(std::string_view first, std::string_view second);

    std::string initData = "0=0=0=0=0=0=0=0=0";
    std::array<std::string, ClientDataCount> clientData{};  // "1" set; anything else not set

    // Replaces the file with a text; tests put a failing writer here.
    std::function<bool(const std::filesystem::path&, std::string_view)> writeFile = eng::AtomicFile::Write;

    // Reads the file into the flags, repairing or creating it; false when it was missing or empty.
    bool IsExistClientData();
    const std::string& GetClientData(int n) const;  // "" outside 0..8
    void SetClientData(int n, bool isSet);
    bool SaveClientData();  // false (logged) when the file was not replaced
    bool IsCreateClientData() const { return isCreateClientData; }
    eng::Task<> SetCreateClientData();  // completes once the file has been read
    eng::Task<> CheckCreateClientData();

    std::optional<std::string> ReadStringFromFile(const std::string& filename) const;
    bool WriteStringToFile(const std::string& str, const std::string& filename);
    // Empty when the flags live in memory only.
    std::filesystem::path PathForDocumentsFile(const std::string& fileName) const;

    // True while the last write failed; it is retried every few seconds and at the next change.
    bool IsUnsaved() const { return unsaved; }
    // A sane bound for the one line of nine short fields.
    static constexpr std::size_t MAX_LINE_BYTES = 1024;

    const std::filesystem::path& Folder() const { return folder; }
    void SetFolder(std::filesystem::path where) { folder = std::move(where); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct FirstLine {
        enum class Kind { Missing, Line, Unreadable, Malformed };
        Kind kind = Kind::Missing;  // an empty file counts as missing
        std::string line;
        std::string why;
    };
    static FirstLine ReadFirstLine(const std::filesystem::path& path);
    static std::string LineOf(const std::array<std::string, ClientDataCount>& flags);
    bool SetAsideFile(const std::filesystem::path& path, const std::string& why) const;

    static inline std::filesystem::path dataFolder;
    std::filesystem::path folder;
    bool isCreateClientData = false;
    bool unsaved = false;
    double sinceAttempt = 0.0;
};
