/*
 * Answers the leaderboard's JSON requests: registering a player, refreshing a token, reporting a
 * score, and reading the top list or one player's rank. Run opens the port and blocks in the HTTP
 * front, which calls Route from its worker threads; Route charges the client's address and picks a
 * handler. A handler checks the body's shape first, then ids, tokens and ranges, and turns to the
 * store last, so a bad request never touches stored data. Failures leave through Refuse, which
 * logs them and builds the error answer.
 */
#include "server/LeaderboardServer.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/ParseNumber.h"
#include "server/ScoreStore.h"
#include "server/TokenSigner.h"

namespace {

using nlohmann::json;

constexpr std::size_t PLAYER_ID_BYTES = 16;
constexpr std::size_t MAX_TOKEN = 256;
constexpr int STORE_RETRY_SECONDS = 1;
constexpr int MAX_RETRY_AFTER = 24 * 3600;

long long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Requests are handled on several threads, and the HTTP front logs through here too; the lock
// keeps the lines from mixing.
void Log(const std::string& line) {
    static std::mutex lock;
    const std::lock_guard guard(lock);
    std::fprintf(stderr, "icerub-leaderboard: %s\n", line.c_str());
}

HttpAnswer Answer(int status, const json& body) { return {status, body.dump(), 0}; }

// The value of `name` in a query string ("a=1&limit=5"), or nullopt when it is absent.
std::optional<std::string> QueryValue(const std::string& query, std::string_view name) {
    std::string_view rest = query;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const auto eq = pair.find('=');
        // In "a=1&limit=5" the first pair is named a, so its four characters are dropped and limit
        // then gives "5". The first match wins, a name without '=' gives an empty string, and
        // nothing is percent-decoded.
        if (pair.substr(0, eq) == name) return std::string(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// "/players/<id>/<what>" gives the id, or nullopt.
std::optional<std::string> PlayerPath(const std::string& path, std::string_view what) {
    constexpr std::string_view PREFIX = "/players/";
    if (!path.starts_with(PREFIX)) return std::nullopt;
    const std::string_view rest = std::string_view(path).substr(PREFIX.size());
    const auto slash = rest.find('/');
    // The whole remainder is compared, so "ab/rank" gives "ab" while "ab/x/rank" matches nothing.
    // The id may come back empty or malformed; the handlers check it with IsPlayerId.
    if (slash == std::string_view::npos || rest.substr(slash + 1) != what) return std::nullopt;
    return std::string(rest.substr(0, slash));
}

bool IsPlayerId(const std::string& id) {
    // 16 bytes written as hex make 32 characters. Capitals are refused, so an id has one spelling.
    if (id.size() != PLAYER_ID_BYTES * 2) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A name shown to every player: printable, no control characters, short.
bool IsName(const std::string& name) {
    if (name.empty() || name.size() > LeaderboardServer::MAX_NAME) return false;
    // Unsigned matters: where char is signed, bytes from 0x80 up would count as below 0x20 and
    // names with non-ASCII letters would be refused. The length above is in bytes, not characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The object's keys are exactly the allowed ones, each of the type its check wants; `why` names
// the first that is not.
bool Shape(const json& body, const std::vector<std::pair<const char*, bool (*)(const json&)>>& fields, bool allRequired,
           std::string& why) {
    // Tested first because the callers go on to read members by key, which only works on an
    // object.
    if (!body.is_object()) {
        why = "body is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : body.items()) {
        bool known = false;
        for (const auto& f : fields) known = known || key == f.first;
        if (!known) {
            why = "unknown field \"" + key + "\"";
            return false;
        }
    }
    for (const auto& [name, check] : fields) {
        const auto it = body.find(name);
        if (it == body.end()) {
            if (!allRequired) continue;
            why = "missing field \"" + std::string(name) + "\"";
            return false;
        }
        if (!check(*it)) {
            why = "field \"" + std::string(name) + "\" has the wrong type";
            return false;
        }
    }
    return true;
}

bool IsString(const json& j) { return j.is_string(); }
// Integers only: 12.0, true and "12" are refused, so a score means exactly what it says.
bool IsInteger(const json& j) { return j.is_number_integer(); }

json StandingJson(const std::string& id, const Standing& s) {
    return {{"player", id}, {"score", s.score}, {"rank", s.rank}, {"players", s.players}};
}

}  // namespace

// HttpLimits is filled by position and its first three values are all ints, so a changed order
// would still compile. The route lambda holds this, so the object must stay in place while
// requests run. A rate of 0.2 gets a burst of 1, a rate of 5 a burst of 5.
LeaderboardServer::LeaderboardServer(const ServerOptions& options, ScoreStore& store, const TokenSigner& signer)
    : options(options),
      store(store),
      signer(signer),
      // One second's worth at once: a game sends one report a clear, so a burst is never a player's.
      byPlayer(options.playerRate, std::max(1.0, options.playerRate)),
      byAddress(options.addressRate, std::max(1.0, options.addressRate)),
      http(std::make_unique<HttpServer>(
          HttpLimits{options.timeoutSeconds, options.threads, options.connectionsPerAddress, MAX_BODY, options.proxy,
                     options.allowedOrigins},
          [this](const HttpRequest& req) { return Route(req); }, Log)) {}

LeaderboardServer::~LeaderboardServer() = default;

bool LeaderboardServer::Run(const std::string& backendName) {
    std::string error;
    const int port = http->Bind(options.bind, options.port, error);
    if (port <= 0) {
        Log("cannot listen on " + options.bind + ":" + std::to_string(options.port) + ": " + error +
            " (in use, or not an address of this machine)");
        return false;
    }
    // Prints the port Bind returned, which differs from the option when that is 0. The flush
    // matters to a reader on a pipe, where stdout is otherwise held back in blocks.
    std::printf("icerub-leaderboard: listening on %s:%d (%s)\n", options.bind.c_str(), port, backendName.c_str());
    std::fflush(stdout);
    http->Serve();
    std::printf("icerub-leaderboard: stopped; %lld scores accepted\n", accepted.load());
    std::fflush(stdout);
    return true;
}

void LeaderboardServer::Stop() { http->Stop(); }

HttpAnswer LeaderboardServer::Route(const HttpRequest& req) {
    // Charged before the route is looked at, so unknown paths and bad bodies count as well. Behind
    // the trusted proxy the address is the one named in X-Real-IP.
    if (const int wait = byAddress.Take(req.client); wait > 0)
        return Refuse(req, 429, "too many requests from this address", wait);
    const bool post = req.method == "POST";
    const bool get = req.method == "GET";
    if (post && req.path == "/players") return AddPlayer(req);
    if (post && req.path == "/scores") return AddScore(req);
    if (get && req.path == "/leaderboard") return Leaderboard(req);
    if (const auto id = PlayerPath(req.path, "rank"); get && id) return PlayerRank(req, *id);
    if (const auto id = PlayerPath(req.path, "token"); post && id) return RefreshToken(req, *id);
    return Refuse(req, 404, "no such route");
}

HttpAnswer LeaderboardServer::Refuse(const HttpRequest& req, int status, const std::string& reason,
                                     long long retryAfter) {
    Log("refused " + req.method + " " + req.path + " from " + req.client + ": " + std::to_string(status) + " " +
        reason);
    HttpAnswer a = Answer(status, {{"error", reason}});
    // Capped as a long long before narrowing, so a huge wait cannot overflow int: 100000 seconds
    // becomes 86400. Zero leaves Retry-After out of the answer.
    a.retryAfter = static_cast<int>(std::min<long long>(retryAfter, MAX_RETRY_AFTER));
    return a;
}

HttpAnswer LeaderboardServer::StoreFailed(const HttpRequest& req) {
    return Refuse(req, 503, "score store unavailable: " + store.LastError(), STORE_RETRY_SECONDS);
}

HttpAnswer LeaderboardServer::NewToken(const std::string& id, int status, const std::string& name) {
    const long long expires = Now() + options.tokenSeconds;
    json body = {{"player", id}, {"token", signer.Issue(id, expires)}, {"expires", expires}};
    if (!name.empty()) body["name"] = name;
    return Answer(status, body);
}

HttpAnswer LeaderboardServer::AddPlayer(const HttpRequest& req) {
    // The false turns a bad body into a discarded value; an exception would leave through the
    // worker thread and end the process.
    const json body = json::parse(req.body, nullptr, false);
    std::string why;
    if (body.is_discarded()) return Refuse(req, 400, "body is not valid JSON");
    if (!Shape(body, {{"name", IsString}}, true, why)) return Refuse(req, 400, why);
    // Reading a missing key from a const json is undefined behaviour, so Shape has to pass first.
    const std::string name = body["name"].get<std::string>();
    if (!IsName(name)) return Refuse(req, 400, "name must be 1 to 24 printable bytes");
    const std::string id = TokenSigner::RandomHex(PLAYER_ID_BYTES);
    if (id.empty()) return Refuse(req, 503, "no random bytes for a player id", STORE_RETRY_SECONDS);
    // Stored before the token is issued, so no token goes out for a player the store did not take.
    if (store.AddPlayer(id, name, Now()) != ScoreStore::Outcome::Ok) return StoreFailed(req);
    return NewToken(id, 201, name);
}

HttpAnswer LeaderboardServer::RefreshToken(const HttpRequest& req, const std::string& id) {
    const json body = json::parse(req.body, nullptr, false);
    std::string why;
    if (body.is_discarded()) return Refuse(req, 400, "body is not valid JSON");
    if (!Shape(body, {{"token", IsString}}, true, why)) return Refuse(req, 400, why);
    if (!IsPlayerId(id)) return Refuse(req, 400, "not a player id");
    const std::string token = body["token"].get<std::string>();
    if (token.size() > MAX_TOKEN) return Refuse(req, 401, "token is malformed");
    // Read is given no clock, unlike Verify in AddScore, because an expired token may still be
    // exchanged; its age is judged below.
    const std::optional<TokenSigner::Claims> claims = signer.Read(token, why);
    if (!claims) return Refuse(req, 401, why);
    if (claims->player != id) return Refuse(req, 401, "token belongs to another player");
    // A token that expires at 1000 with a grace of 600 is taken until 1599 and refused from 1600
    // on.
    if (claims->expiresAt + options.tokenGraceSeconds <= Now())
        return Refuse(req, 401, "token expired too long ago to refresh; register again");
    Standing standing;
    // Asked only to learn whether the store knows the player; the standing itself goes unused.
    switch (store.StandingOf(id, standing)) {
        case ScoreStore::Outcome::Ok: return NewToken(id, 200);
        case ScoreStore::Outcome::UnknownPlayer: return Refuse(req, 404, "unknown player");
        default: return StoreFailed(req);
    }
}

HttpAnswer LeaderboardServer::AddScore(const HttpRequest& req) {
    const json body = json::parse(req.body, nullptr, false);
    std::string why;
    if (body.is_discarded()) return Refuse(req, 400, "body is not valid JSON");
    if (!Shape(body, {{"player", IsString}, {"token", IsString}, {"score", IsInteger}}, true, why))
        return Refuse(req, 400, why);
    const std::string id = body["player"].get<std::string>();
    const std::string token = body["token"].get<std::string>();
    if (!IsPlayerId(id)) return Refuse(req, 400, "player is not a player id");
    if (token.size() > MAX_TOKEN) return Refuse(req, 401, "token is malformed");
    const std::optional<std::string> owner = signer.Verify(token, Now(), why);
    if (!owner) return Refuse(req, 401, why);
    if (*owner != id) return Refuse(req, 403, "token belongs to another player");
    // Checked as a signed 64-bit value first: a huge number must not wrap into the range.
    const json& raw = body["score"];
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. 4294967297 is refused here, while narrowed to a 32-bit int first
    // it would pass as 1. A number too big for 64 bits parses as a float, which Shape has already
    // answered with 400.
    const bool inRange =
        raw.is_number_unsigned()
            ? raw.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX_SCORE) && raw.get<std::uint64_t>() >= MIN_SCORE
            : raw.get<std::int64_t>() >= MIN_SCORE && raw.get<std::int64_t>() <= MAX_SCORE;
    if (!inRange) return Refuse(req, 422, "score must be between 1 and 91");
    // Charged after the token check, so only reports bearing the player's own token use up that
    // player's allowance; malformed or out-of-range ones cost nothing from it.
    if (const int wait = byPlayer.Take(id); wait > 0)
        return Refuse(req, 429, "too many reports from this player", wait);
    Standing standing;
    long long wait = 0;
    // The cast cannot lose anything after the range check. The store judges the climb, and on
    // TooFast wait goes out as Retry-After.
    switch (store.Submit(id, static_cast<int>(raw.get<std::int64_t>()), Climb{Now(), options.levelSeconds}, standing,
                         wait)) {
        case ScoreStore::Outcome::Ok: break;
        case ScoreStore::Outcome::TooFast:
            return Refuse(req, 429, "score climbs faster than the game can be played", wait);
        case ScoreStore::Outcome::UnknownPlayer: return Refuse(req, 404, "unknown player");
        case ScoreStore::Outcome::Unavailable: return StoreFailed(req);
    }
    accepted.fetch_add(1);
    return Answer(200, StandingJson(id, standing));
}

HttpAnswer LeaderboardServer::Leaderboard(const HttpRequest& req) {
    int limit = DEFAULT_LIMIT;
    if (const auto text = QueryValue(req.query, "limit")) {
        // Without a limit in the query DEFAULT_LIMIT stands; a bad one is refused, not clamped.
        if (!eng::ParseNumber(*text, limit) || limit < 1 || limit > MAX_LIMIT) {
            return Refuse(req, 400, "limit must be a whole number from 1 to 100");
        }
    }
    std::vector<RankedPlayer> top;
    if (store.Top(limit, top) != ScoreStore::Outcome::Ok) return StoreFailed(req);
    // Made an array explicitly: with no players to list, a default json would go out as null
    // instead of [].
    json list = json::array();
    for (const RankedPlayer& p : top)
        list.push_back(
            {{"rank", p.rank}, {"player", p.id}, {"name", p.name}, {"score", p.score}, {"reached", p.reached}});
    return Answer(200, {{"top", list}});
}

HttpAnswer LeaderboardServer::PlayerRank(const HttpRequest& req, const std::string& id) {
    if (!IsPlayerId(id)) return Refuse(req, 400, "not a player id");
    Standing standing;
    switch (store.StandingOf(id, standing)) {
        case ScoreStore::Outcome::Ok: return Answer(200, StandingJson(id, standing));
        case ScoreStore::Outcome::UnknownPlayer: return Refuse(req, 404, "unknown player");
        default: return StoreFailed(req);
    }
}
