#pragma once
// The icerub-leaderboard command line.
#include <string>
#include <vector>

struct ServerOptions {
    bool help = false;
    std::string bind = "127.0.0.1";
    int port = 8470;  // 0: any free port, printed at start
    std::string db = "icerub-leaderboard.sqlite3";
    std::string key;    // empty: the database path with ".key" added
    std::string redis;  // HOST:PORT; empty: SQLite
    long long tokenSeconds = 365LL * 24 * 3600;
    double playerRate = 2;     // score reports a second per player
    double addressRate = 200;  // requests a second per address
    int timeoutSeconds = 5;
    int threads = 64;

    // Parses the arguments after the program name; false with `error` set on a bad one.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    std::string KeyFile() const {
        return key.empty() ? (redis.empty() ? db : std::string("icerub-leaderboard")) + ".key" : key;
    }
};
