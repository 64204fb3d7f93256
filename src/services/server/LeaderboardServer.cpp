/*
 * Answers the leaderboard's HTTP requests: it hands out player ids with signed tokens, takes
 * scores, and reads back the top list or one player's standing. Routes ties the paths to their
 * handlers when the object is built; Run then binds, blocks and serves until Stop. Each handler
 * spends the address's rate first, checks its input next and calls the store last, and ends in
 * Send, Refuse or StoreFailed. Handlers run on several worker threads and share the store, the
 * signer, both rate limiters and the accepted counter. The store and signer are held by reference,
 * so they must outlive the server.
 */
#include "services/server/LeaderboardServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "services/server/ScoreStore.h"
#include "services/server/TokenSigner.h"

namespace {

using nlohmann::json;

constexpr std::size_t PLAYER_ID_BYTES = 16;
constexpr std::size_t MAX_TOKEN = 256;
constexpr double PLAYER_BURST_SECONDS = 5;  // a player may catch up on this many seconds of reports
constexpr int STORE_RETRY_SECONDS = 1;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 1000;  // a busy client keeps its connection instead of reconnecting

// Wall-clock seconds, not a steady clock, because a token's expiry must still mean the same after
// a restart.
long long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Log(const std::string& line) {
    static std::mutex lock;
    const std::lock_guard guard(lock);
    std::fprintf(stderr, "icerub-leaderboard: %s\n", line.c_str());
}

void Send(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Sixteen bytes written as hex make 32 characters. Upper case is refused, so a player has one
// spelling and cannot hold two places in the store or two rate buckets.
bool IsPlayerId(const std::string& id) {
    if (id.size() != PLAYER_ID_BYTES * 2) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A name shown to every player: printable, no control characters, short.
bool IsName(const std::string& name) {
    if (name.empty() || name.size() > LeaderboardServer::MAX_NAME) return false;
    // Read as unsigned, bytes of 0x80 and up are large numbers rather than negative ones, so UTF-8
    // letters pass. The length limit counts bytes: twelve two-byte letters fill all 24.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The object's keys are exactly the allowed ones, each of the type its check wants; `why` names
// the first that is not.
bool Shape(const json& body, const std::vector<std::pair<const char*, bool (*)(const json&)>>& fields, bool allRequired,
           std::string& why) {
    if (!body.is_object()) {
        why = "body is not a JSON object";
        return false;
    }
    // Unknown keys are looked for before missing ones, so a score report with "points" in place of
    // "score" is answered with unknown field "points", not with missing field "score".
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

LeaderboardServer::LeaderboardServer(const ServerOptions& options, ScoreStore& store, const TokenSigner& signer)
    : options(options),
      store(store),
      signer(signer),
      byPlayer(options.playerRate, std::max(1.0, options.playerRate * PLAYER_BURST_SECONDS)),
      byAddress(options.addressRate, std::max(1.0, options.addressRate)),
      http(std::make_unique<httplib::Server>()) {
    Routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
LeaderboardServer::~LeaderboardServer() = default;

void LeaderboardServer::Routes() {
    httplib::Server& s = *http;
    const int threads = options.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_payload_max_length(MAX_BODY);
    s.set_read_timeout(options.timeoutSeconds, 0);
    s.set_write_timeout(options.timeoutSeconds, 0);
    s.set_idle_interval(0, 100000);
    s.set_keep_alive_timeout(options.timeoutSeconds);
    s.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    s.set_tcp_nodelay(true);  // an answer goes out at once, not after the client's delayed ACK
    s.Post("/players", [this](const httplib::Request& q, httplib::Response& r) { AddPlayer(q, r); });
    s.Post("/scores", [this](const httplib::Request& q, httplib::Response& r) { AddScore(q, r); });
    s.Get("/leaderboard", [this](const httplib::Request& q, httplib::Response& r) { Leaderboard(q, r); });
    s.Get(R"(/players/([^/]+)/rank)", [this](const httplib::Request& q, httplib::Response& r) { PlayerRank(q, r); });
    // Refusals made by the library itself (an oversized body, an unknown route) are logged too.
    s.set_logger([](const httplib::Request& q, const httplib::Response& r) {
        // Refuse has already logged its own refusals and always sets a body, so an empty body
        // marks one the library made.
        if ((r.status == 413 || r.status == 404 || r.status == 400) && r.body.empty()) {
            Log("refused " + q.method + " " + q.path + " from " + q.remote_addr + ": " + std::to_string(r.status) +
                (r.status == 413   ? " body over 4 KiB"
                 : r.status == 404 ? " no such route"
                                   : " bad request"));
        }
    });
    s.set_exception_handler([](const httplib::Request& q, httplib::Response& r, std::exception_ptr e) {
        std::string what = "unknown error";
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        }
        Log("error in " + q.method + " " + q.path + ": " + what);
        Send(r, 500, {{"error", "internal error"}});
    });
}

bool LeaderboardServer::Run(const std::string& backendName) {
    int port = options.port;
    if (port == 0) {
        port = http->bind_to_any_port(options.bind);
    } else if (!http->bind_to_port(options.bind, port)) {
        port = -1;
    }
    if (port <= 0) {
        Log("cannot listen on " + options.bind + ":" + std::to_string(options.port) +
            " (in use, or not an address of this machine)");
        return false;
    }
    std::printf("icerub-leaderboard: listening on %s:%d (%s)\n", options.bind.c_str(), port, backendName.c_str());
    // Flushed at once, because stdout to a pipe or file is buffered and a reader waiting for the
    // port might not see it while the server runs.
    std::fflush(stdout);
    const bool ok = http->listen_after_bind();
    std::printf("icerub-leaderboard: stopped; %lld scores accepted\n", accepted.load());
    std::fflush(stdout);
    return ok || !http->is_running();
}

// Makes listen_after_bind return in Run, which blocks its own thread, so this must be called from
// another.
void LeaderboardServer::Stop() { http->stop(); }

void LeaderboardServer::Refuse(const httplib::Request& req, httplib::Response& res, int status,
                               const std::string& reason, int retryAfter) {
    Log("refused " + req.method + " " + req.path + " from " + req.remote_addr + ": " + std::to_string(status) + " " +
        reason);
    if (retryAfter > 0) res.set_header("Retry-After", std::to_string(retryAfter));
    Send(res, status, {{"error", reason}});
}

void LeaderboardServer::StoreFailed(const httplib::Request& req, httplib::Response& res) {
    Refuse(req, res, 503, "score store unavailable: " + store.LastError(), STORE_RETRY_SECONDS);
}

// Take returns 0 for a request that may go on. When this returns false the response is already
// filled, so the handler must return without touching it.
bool LeaderboardServer::AddressAllowed(const httplib::Request& req, httplib::Response& res) {
    const int wait = byAddress.Take(req.remote_addr);
    if (wait > 0) Refuse(req, res, 429, "too many requests from this address", wait);
    return wait == 0;
}

void LeaderboardServer::AddPlayer(const httplib::Request& req, httplib::Response& res) {
    if (!AddressAllowed(req, res)) return;
    // An empty body and {} both keep this default.
    std::string name = "Player";
    if (!req.body.empty()) {
        const json body = json::parse(req.body, nullptr, false);
        std::string why;
        if (body.is_discarded()) return Refuse(req, res, 400, "body is not valid JSON");
        if (!Shape(body, {{"name", IsString}}, false, why)) return Refuse(req, res, 400, why);
        if (body.contains("name")) name = body["name"].get<std::string>();
        if (!IsName(name)) return Refuse(req, res, 400, "name must be 1 to 24 printable bytes");
    }
    const std::string id = TokenSigner::RandomHex(PLAYER_ID_BYTES);
    if (id.empty()) return Refuse(req, res, 503, "no random bytes for a player id", STORE_RETRY_SECONDS);
    // The player is stored before the token is issued, so nobody gets a token for an id the store
    // failed to keep.
    if (store.AddPlayer(id, name) != ScoreStore::Outcome::Ok) return StoreFailed(req, res);
    const long long expires = Now() + options.tokenSeconds;
    Send(res, 201, {{"player", id}, {"name", name}, {"token", signer.Issue(id, expires)}, {"expires", expires}});
}

void LeaderboardServer::AddScore(const httplib::Request& req, httplib::Response& res) {
    if (!AddressAllowed(req, res)) return;
    const json body = json::parse(req.body, nullptr, false);
    std::string why;
    if (body.is_discarded()) return Refuse(req, res, 400, "body is not valid JSON");
    if (!Shape(body, {{"player", IsString}, {"token", IsString}, {"score", IsInteger}}, true, why))
        return Refuse(req, res, 400, why);
    const std::string id = body["player"].get<std::string>();
    const std::string token = body["token"].get<std::string>();
    if (!IsPlayerId(id)) return Refuse(req, res, 400, "player is not a player id");
    if (token.size() > MAX_TOKEN) return Refuse(req, res, 401, "token is malformed");
    const std::optional<std::string> owner = signer.Verify(token, Now(), why);
    if (!owner) return Refuse(req, res, 401, why);
    // A bad token is 401; a good one used with another player's id is 403, which is why the owner
    // is compared after Verify.
    if (*owner != id) return Refuse(req, res, 403, "token belongs to another player");
    // Checked as a signed 64-bit value first: a huge number must not wrap into the range.
    const json& raw = body["score"];
    // JSON integers without a minus sign are unsigned here, negative ones signed, and each is
    // compared in its own type. 18446744073709551615 is thus over 91 and refused; read as signed
    // it would be -1. Larger numbers parse as floating point and fail IsInteger before this.
    const bool inRange =
        raw.is_number_unsigned()
            ? raw.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX_SCORE) && raw.get<std::uint64_t>() >= MIN_SCORE
            : raw.get<std::int64_t>() >= MIN_SCORE && raw.get<std::int64_t>() <= MAX_SCORE;
    if (!inRange) return Refuse(req, res, 422, "score must be between 1 and 91");
    // Counted only after the token has shown who is reporting, so reports with a bad token do not
    // use up the player's allowance.
    if (const int wait = byPlayer.Take(id); wait > 0)
        return Refuse(req, res, 429, "too many reports from this player", wait);
    Standing standing;
    // The cast cannot lose anything: the score is known to be 1 to 91. Only Ok goes on to the
    // lines after the switch.
    switch (store.Submit(id, static_cast<int>(raw.get<std::int64_t>()), standing)) {
        case ScoreStore::Outcome::Ok: break;
        case ScoreStore::Outcome::UnknownPlayer: return Refuse(req, res, 404, "unknown player");
        case ScoreStore::Outcome::Unavailable: return StoreFailed(req, res);
    }
    accepted.fetch_add(1);
    Send(res, 200, StandingJson(id, standing));
}

void LeaderboardServer::Leaderboard(const httplib::Request& req, httplib::Response& res) {
    if (!AddressAllowed(req, res)) return;
    int limit = DEFAULT_LIMIT;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        // from_chars must use up the whole text: "10x" stops at the x, an empty value and "+5"
        // fail outright, and a number too big for int sets ec.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > MAX_LIMIT) {
            return Refuse(req, res, 400, "limit must be a whole number from 1 to 100");
        }
    }
    std::vector<RankedPlayer> top;
    if (store.Top(limit, top) != ScoreStore::Outcome::Ok) return StoreFailed(req, res);
    // Made an array explicitly, so that an empty board is sent as [] and not null.
    json list = json::array();
    for (const RankedPlayer& p : top)
        list.push_back(
            {{"rank", p.rank}, {"player", p.id}, {"name", p.name}, {"score", p.score}, {"reached", p.reached}});
    Send(res, 200, {{"top", list}});
}

void LeaderboardServer::PlayerRank(const httplib::Request& req, httplib::Response& res) {
    if (!AddressAllowed(req, res)) return;
    const std::string id = req.matches[1];
    if (!IsPlayerId(id)) return Refuse(req, res, 400, "not a player id");
    Standing standing;
    switch (store.StandingOf(id, standing)) {
        case ScoreStore::Outcome::Ok: return Send(res, 200, StandingJson(id, standing));
        case ScoreStore::Outcome::UnknownPlayer: return Refuse(req, res, 404, "unknown player");
        case ScoreStore::Outcome::Unavailable: return StoreFailed(req, res);
    }
}
