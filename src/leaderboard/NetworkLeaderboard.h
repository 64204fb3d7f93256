#pragma once
// The leaderboard of an icerub-leaderboard server, reached through the world's web client. Its
// requests go one at a time, each a step that starts an exchange and goes on when Poll finds the
// answer, so everything runs on the main thread and no frame ever waits for the network. A report
// that fails for a network reason, or gets an answer the game cannot read, is kept (the best one
// not yet sent, also on disk) and sent again once the server answers.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/WebClient.h"
#include "engine/WebRequest.h"
#include "leaderboard/GameService.h"
#include "leaderboard/LeaderboardReplies.h"

class NetworkLeaderboard : public GameService {
public:
    static constexpr const char* ACCOUNT_FILE = "leaderboard-account.json";
    static constexpr double RETRY_SECONDS = 5.0;
    // However long a busy server asks us to wait, a report is tried again after this at most.
    static constexpr double LONGEST_RETRY_SECONDS = 300.0;
    // Tokens last days; one is renewed this long before it runs out, so a player who plays every
    // day or two never meets an expired one.
    static constexpr long long REFRESH_BEFORE_SECONDS = 2 * 24 * 3600;

    // `server`: "http://host:port" (or https). The account (player id and token) lives in the data
    // folder. The client must outlive the board.
    NetworkLeaderboard(eng::WebClient& web, std::string server, std::filesystem::path folder, std::string profile);
    // Cuts off the request in flight and writes the account one last time.
    ~NetworkLeaderboard() override;

    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int score, std::string_view board, std::function<void(bool)> done) override;
    void LoadPage(std::string_view board, int limit, std::function<void(LeaderboardPage)> done) override;
    void Poll() override;

    // The best score still waiting to be sent; 0 when every report has arrived.
    int Unsent() const { return unsent; }
    // Tests shorten these: seconds between tries while a report waits, the longest wait a
    // Retry-After may ask for, and the whole of one request.
    double retrySeconds = RETRY_SECONDS;
    double longestRetrySeconds = LONGEST_RETRY_SECONDS;
    double requestSeconds = eng::WebCall::DEADLINE_SECONDS;

private:
    // What one request came to: what the game wanted, a firm no, or nothing usable (try later).
    enum class Outcome { Done, Refused, Failed };
    using Then = std::function<void(bool)>;
    using Answer = std::function<void(const eng::WebResponse&)>;

    // One job runs at a time; each ends by calling JobDone.
    void Enqueue(std::function<void()> job);
    void JobDone();
    void Send(const std::string& method, const std::string& path, const std::string& json, Answer then);

    void EnsureAccount(Then then);
    void RefreshToken(std::function<void(Outcome)> then);
    bool RefreshDue() const;
    void PostScore(int score, Answer then);
    void SendUnsent(Then then);
    void SendScore(int score, Then then);
    void Stored(int score, const eng::WebResponse& r, Then then);
    bool Finish(bool done);
    void Forget(const std::string& why);
    void ReadOwnRank(LeaderboardPage page, std::function<void(LeaderboardPage)> done);
    // Logs what went wrong once, until a request succeeds again, and keeps the wait it asked for.
    void Failed(const eng::WebResponse& reply, const std::string& doing, const std::string& misfit);
    void Succeeded();

    void LoadAccount();
    void Changed() { dirty = true; }
    void WriteAccount();

    eng::WebClient& web;
    std::string server;
    std::filesystem::path folder;
    std::string profile;

    std::deque<std::function<void()>> jobs;
    bool busy = false;  // a job is under way
    std::unique_ptr<eng::WebRequest> inFlight;
    Answer onAnswer;
    IssuedToken account;
    int unsent = 0;
    bool dirty = false;  // the account changed since it was last written
    bool retryQueued = false;
    double retryAt = 0;
    double pausedUntil = 0;  // no request before this: the server asked for the pause
    // The wait the last refusal asked for, and the problem last logged.
    std::optional<double> askedWait;
    std::string lastProblem;
};
