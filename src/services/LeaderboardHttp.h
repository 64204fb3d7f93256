#pragma once
// One exchange at a time with the leaderboard server, each bounded as a whole: a server that drips
// its answer, holds the connection silent or sends a body without end is cut off at the deadline
// (per-read timeouts restart at every byte, so they alone would wait for ever), and Stop() cuts off
// the exchange in flight at once so the game can quit. Exchanges run on the caller's thread; a
// watchdog thread of our own does the cutting.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Client;
}

struct HttpReply {
    int status = 0;  // 0: no whole answer arrived
    std::string body;
    std::string error;                 // why no whole answer arrived
    std::optional<double> retryAfter;  // seconds the server asked us to wait (Retry-After)
};

class LeaderboardHttp {
public:
    static constexpr double DEADLINE_SECONDS = 8.0;
    static constexpr std::size_t MAX_BODY = std::size_t{1} << 20;  // fifty rows of the board are a few KB

    explicit LeaderboardHttp(std::string server);
    ~LeaderboardHttp();
    LeaderboardHttp(const LeaderboardHttp&) = delete;
    LeaderboardHttp& operator=(const LeaderboardHttp&) = delete;

    HttpReply Get(const std::string& path);
    HttpReply Post(const std::string& path, const std::string& json);
    // From any thread: ends the exchange in flight now, and every later one before it starts.
    void Stop();

    // The whole of one exchange, connecting included; tests shorten it.
    double deadlineSeconds = DEADLINE_SECONDS;

private:
    HttpReply Exchange(const std::string& method, const std::string& path, const std::string& json);
    void Watch();

    std::string server;
    std::mutex lock;  // guards the fields below
    std::condition_variable wake;
    httplib::Client* inFlight = nullptr;
    std::chrono::steady_clock::time_point due;
    bool stopped = false;
    std::thread watchdog;
};
