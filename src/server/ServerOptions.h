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
    long long tokenSeconds = 7LL * 24 * 3600;
    long long tokenGraceSeconds = 30LL * 24 * 3600;  // an expired token may still be refreshed this long
    double playerRate = 2;                           // score reports a second per player
    double addressRate = 200;                        // requests a second per address
    // The fewest seconds a level can be played in. The autoplay bot, which rubs and taps at a quick
    // human pace and never pauses, took 8.3 s for its fastest level over three whole games; 5 s
    // leaves room for a faster hand without letting a new player report level 91 at once.
    double levelSeconds = 3;
    int timeoutSeconds = 5;  // for a whole request
    int connectionsPerAddress = 32;
    std::string proxy;  // the address of a proxy in front whose X-Real-IP names the client
    int threads = 8;
    std::vector<std::string> allowedOrigins;  // web pages that may call the server (CORS); none by default

    // Parses the arguments after the program name; false with `error` set on a bad one.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    std::string KeyFile() const {
        return key.empty() ? (redis.empty() ? db : std::string("icerub-leaderboard")) + ".key" : key;
    }
};
