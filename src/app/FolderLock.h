#pragma once
// Claims the player's data folder for this run, so two copies of the game never fight over the
// same store: the folder is created if needed, and an advisory lock is held on "icerub.lock" in
// it until the object dies (or the process does: the system drops the lock with it). A folder
// that is not a folder, cannot be created, is claimed by another copy, or can neither be written
// nor holds progress to show is an error naming the folder and the fix.
#include <filesystem>
#include <string>

class FolderLock {
public:
    static constexpr const char* LOCK_FILE = "icerub.lock";
    static constexpr const char* STORE_FILE = "prefs.sqlite3";

    explicit FolderLock(std::filesystem::path folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Empty when the folder is ours for this run.
    const std::string& Error() const { return error; }
    // The folder refuses writes but holds progress, which is shown and kept in memory.
    bool ReadOnly() const { return readOnly; }

private:
    bool Claim();
    std::filesystem::path folder;
    std::string error;
    bool readOnly = false;
    int fd = -1;
};
