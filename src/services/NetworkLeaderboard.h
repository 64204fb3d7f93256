#pragma once
// The leaderboard of an icerub-leaderboard server. Requests run on a worker thread and their
// completions wait for Poll on the main thread, so no frame ever waits for the network. A report
// that fails for a network reason, or gets an answer the game cannot read, is kept (the best one
// not yet sent, also on disk) and sent again once the server answers. The account file has one
// writer, a thread of its own, so a save never waits behind a slow server and never races another.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/GameService.h"
#include "services/LeaderboardHttp.h"
#include "services/LeaderboardReplies.h"

class NetworkLeaderboard : public GameService {
public:
    static constexpr const char* ACCOUNT_FILE = "leaderboard-account.json";
    static constexpr double RETRY_SECONDS = 5.0;
    // However long a busy server asks us to wait, a report is tried again after this at most.
    static constexpr double LONGEST_RETRY_SECONDS = 300.0;
    // Tokens last days; one is renewed this long before it runs out, so a player who plays every
    // day or two never meets an expired one.
    static constexpr long long REFRESH_BEFORE_SECONDS = 2 * 24 * 3600;

    // `server`: "http://host:port". The account (player id and token) lives in the data folder.
    NetworkLeaderboard(std::string server, std::filesystem::path folder, std::string profile);
    // Ends the request in flight at once and writes the account one last time.
    ~NetworkLeaderboard() override;

    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int score, std::string_view board, std::function<void(bool)> done) override;
    void LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) override;
    void Poll() override;

    // The best score still waiting to be sent; 0 when every report has arrived.
    int Unsent() const;
    // Tests shorten these: seconds between tries while a report waits, the longest wait a
    // Retry-After may ask for, and the whole of one request.
    double retrySeconds = RETRY_SECONDS;
    double longestRetrySeconds = LONGEST_RETRY_SECONDS;
    double requestSeconds = LeaderboardHttp::DEADLINE_SECONDS;

private:
    // What one request came to: what the game wanted, a firm no, or nothing usable (try later).
    enum class Outcome { Done, Refused, Failed };

    // Worker side: everything below runs on the worker thread only, except where it locks.
    void Work();
    void Enqueue(std::function<void()> job);
    void Deliver(std::function<void()> completion);
    bool EnsureAccount();
    Outcome RefreshToken();
    bool RefreshDue() const;
    LeaderboardHttp& Http();
    HttpReply PostScore(int score);
    bool SendUnsent();
    bool Finish(bool done);
    void Forget(const std::string& why);
    // Logs what went wrong once, until a request succeeds again, and keeps the wait it asked for.
    void Failed(const HttpReply& reply, const std::string& doing, const std::string& misfit);
    void Succeeded();

    // Writer side: the only code that writes the account file.
    void LoadAccount();
    void Changed();
    void WriteAccounts();

    std::string server;
    std::filesystem::path folder;
    std::string profile;
    LeaderboardHttp http;

    mutable std::mutex lock;  // guards the queues, the account and the flags below
    std::condition_variable wake;
    std::condition_variable wakeWriter;
    std::deque<std::function<void()>> jobs;
    std::deque<std::function<void()>> completions;
    IssuedToken account;
    int unsent = 0;
    bool dirty = false;  // the account changed since the writer last wrote it
    bool stopping = false;
    bool writerStopping = false;
    bool retryQueued = false;
    double retryAt = 0;
    double pausedUntil = 0;  // no request before this: the server asked for the pause
    // Worker only: the wait the last refusal asked for, and the problem last logged.
    std::optional<double> askedWait;
    std::string lastProblem;
    std::thread worker;
    std::thread writer;
};
