#pragma once
// The leaderboard of an icerub-leaderboard server. Requests run on a worker thread and their
// completions wait for Poll on the main thread, so no frame ever waits for the network. A report
// that fails for a network reason is kept (the best one not yet sent, also on disk) and sent again
// once the server answers.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "services/GameService.h"

class NetworkLeaderboard : public GameService {
public:
    static constexpr const char* ACCOUNT_FILE = "leaderboard-account.json";
    static constexpr double RETRY_SECONDS = 5.0;

    // `server`: "http://host:port". The account (player id and token) lives in the data folder.
    NetworkLeaderboard(std::string server, std::filesystem::path folder, std::string profile);
    ~NetworkLeaderboard() override;

    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int score, std::string_view board, std::function<void(bool)> done) override;
    void LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) override;
    void Poll() override;

    // The best score still waiting to be sent; 0 when every report has arrived.
    int Unsent() const;
    // Seconds between tries while a report waits; tests shorten it.
    double retrySeconds = RETRY_SECONDS;

private:
    struct Account {
        std::string player;
        std::string token;
        int unsent = 0;
    };

    // Worker side: everything below runs on the worker thread only, except where it locks.
    void Work();
    void Enqueue(std::function<void()> job);
    void Deliver(std::function<void()> completion);
    bool EnsureAccount(std::string& why);
    bool SendUnsent();
    void LoadAccount();
    void SaveAccount();

    std::string server;
    std::filesystem::path folder;
    std::string profile;

    mutable std::mutex lock;  // guards the queues and the account
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::deque<std::function<void()>> completions;
    Account account;
    bool stopping = false;
    bool retryQueued = false;
    double retryAt = 0;
    std::thread worker;
};
