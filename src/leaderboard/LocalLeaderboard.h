#pragma once
// The leaderboard kept on this computer, in one SQLite file of the data folder: each profile's best
// level and the date it was reached. Every call finishes before it returns.
#include <filesystem>
#include <string>

#include "leaderboard/GameService.h"

struct sqlite3;

class LocalLeaderboard : public GameService {
public:
    static constexpr const char* FILE_NAME = "leaderboard.sqlite3";
    static constexpr int MIN_SCORE = 1;
    static constexpr int MAX_SCORE = 91;  // the last level cleared

    // An empty folder keeps the board in memory, for runs that must not touch the disk.
    LocalLeaderboard(const std::filesystem::path& folder, std::string profile);
    ~LocalLeaderboard() override;

    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int score, std::string_view board, std::function<void(bool)> done) override;
    void LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) override;

    const std::string& Profile() const { return profile; }
    // Why the file could not be used; empty while it works.
    const std::string& Problem() const { return problem; }

private:
    bool Fail(const std::string& what);

    sqlite3* db = nullptr;
    std::string path;
    std::string profile;
    std::string problem;
};
