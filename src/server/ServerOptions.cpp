/*
 * Turns the command line into options through one table of flags, which Parse searches and Usage
 * prints, so a row added there is both accepted and documented. Each row's function converts and
 * checks its text and stores it in the options it is handed. Parse stops at the first argument it
 * cannot take and keeps what was applied before it, so the options are fit for use only when it
 * returns true.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

#include "engine/ParseNumber.h"

namespace {

// An origin as a browser sends it: scheme, host and perhaps a port, with no path; or "*" for any.
bool IsOrigin(const std::string& text) {
    if (text == "*") return true;
    // `host` is the offset just past the scheme, 8 or 7, and 0 when neither scheme is there. A
    // scheme with nothing after it is refused too.
    const std::size_t host = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || host == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(host), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

// Both bounds are allowed values, and `out` changes only on success. T is deduced from `out` and
// both bounds, so their types must agree: 1LL for a long long, 0.0 for a double.
template <class T>
bool Number(const std::string& text, T& out, T min, T max) {
    T value{};
    if (!eng::ParseNumber(text, value) || value < min || value > max) return false;
    out = value;
    return true;
}

// `argument` does more than fill the help text: when it is not empty, Parse requires a value for
// the flag.
struct Flag {
    std::string_view name;
    std::string_view argument;  // empty for a flag without a value
    std::string_view help;
    std::function<bool(ServerOptions&, const std::string&)> apply;
};

// Built once, on the first call, and shared by Parse and Usage.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "", "show this help and exit", [](ServerOptions& o, const std::string&) { return o.help = true; }},
        {"--bind", "ADDR", "address to listen on (default 127.0.0.1)",
         [](ServerOptions& o, const std::string& v) {
             // The text is stored before it is checked, here and in the other text options, so a
             // refused value stays in the options when Parse returns false.
             o.bind = v;
             return !v.empty();
         }},
        {"--port", "N", "port to listen on; 0 picks a free one (default 8470)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.port, 0, 65535); }},
        {"--db", "FILE", "SQLite database (default icerub-leaderboard.sqlite3)",
         [](ServerOptions& o, const std::string& v) {
             o.db = v;
             return !v.empty();
         }},
        {"--redis", "HOST:PORT", "keep scores in Redis instead of SQLite",
         [](ServerOptions& o, const std::string& v) {
             // Only the colon is checked here; the port is read when RedisScoreStore is
             // constructed.
             o.redis = v;
             return v.find(':') != std::string::npos;
         }},
        {"--key", "FILE", "token signing key, created with mode 0600 when missing (default: the database path + .key)",
         [](ServerOptions& o, const std::string& v) {
             o.key = v;
             return !v.empty();
         }},
        {"--token-seconds", "N", "how long an issued token is valid (default 7 days)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.tokenSeconds, 1LL, 365LL * 24 * 3600); }},
        {"--token-grace", "N", "seconds after expiry a token may still be refreshed (default 30 days)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.tokenGraceSeconds, 0LL, 365LL * 24 * 3600); }},
        {"--player-rate", "R", "score reports a second per player, 0 for no limit (default 2)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.playerRate, 0.0, 1e9); }},
        {"--address-rate", "R", "requests a second per client address, 0 for no limit (default 200)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.addressRate, 0.0, 1e9); }},
        {"--level-seconds", "S",
         "fewest seconds a level takes; a faster climb gets 429 (default 3: the bot's fastest level is 3.5 s)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.levelSeconds, 0.0, 3600.0); }},
        {"--timeout", "S", "seconds a client has for a whole request, headers and body (default 5)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.timeoutSeconds, 1, 600); }},
        {"--connections-per-address", "N", "open connections one address may hold, 0 for no cap (default 32)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.connectionsPerAddress, 0, 1000000); }},
        {"--proxy", "ADDR", "a proxy in front (nginx): its X-Real-IP names the client, its connections are not capped",
         [](ServerOptions& o, const std::string& v) {
             o.proxy = v;
             return !v.empty();
         }},
        {"--allow-origin", "ORIGIN",
         "a web page's origin (http://host:port) whose scripts may call the server; repeatable; * for any page",
         [](ServerOptions& o, const std::string& v) {
             // Repeats add up here, whereas for the other options with a value the last one wins.
             o.allowedOrigins.push_back(v);
             return IsOrigin(v);
         }},
        {"--threads", "N", "worker threads that answer requests (default 8)",
         [](ServerOptions& o, const std::string& v) { return Number(v, o.threads, 1, 1024); }},
    };
    return flags;
}

}  // namespace

bool ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--db=a=b" gives the name "--db" and the value "a=b".
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags()) {
            if (f.name == name) flag = &f;
        }
        if (!flag) {
            error = "unknown option '" + args[i] + "' (try --help)";
            return false;
        }
        // `inlineValue` is kept apart from `value` so that "--db=" counts as an empty value, which
        // the flag then refuses, and does not swallow the next argument.
        if (!flag->argument.empty() && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value " + std::string(flag->argument);
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option. The next argument
            // is taken even when it starts with dashes.
            value = args[++i];
        }
        if (!flag->apply(*this, value)) {
            error = "bad value '" + value + "' for " + name + " (expected " + std::string(flag->argument) + ")";
            return false;
        }
    }
    // --help only sets its field, so arguments after it are still checked and can still fail.
    return true;
}

std::string ServerOptions::Usage() {
    std::string text =
        "Usage: icerub-leaderboard [options]\n"
        "The Ice Rub leaderboard server: issues player tokens, takes score reports and ranks them.\n\n"
        "Options:\n";
    for (const Flag& f : Flags()) {
        std::string left = "  " + std::string(f.name) + (f.argument.empty() ? "" : " " + std::string(f.argument));
        // Pads short entries so that the help texts line up: "  --port N" grows from 10 to 24
        // characters. A longer entry is not cut, and its help follows after one space.
        if (left.size() < 24) left.resize(24, ' ');
        text += left + " " + std::string(f.help) + "\n";
    }
    text += "\nSIGTERM or SIGINT stops it after the requests in progress are answered.\n";
    return text;
}
