/*
 * Keeps scores in Redis, where Lua scripts check, write and rank in one atomic step, and turns
 * their replies into outcomes; only Top reads with plain commands. An operation borrows a
 * connection with Acquire, runs its command and gives the connection up once, through Release or
 * Fail, while a Reply frees the answer. The mutex guards just the idle pool and the last error, so
 * no worker waits on the network while holding it. The constructor checks the address and loads
 * the scripts, whose digests later calls send.
 */
#include "server/RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <ctime>

namespace {

// Rank and count after the score is settled, in one round trip and atomically: Redis runs a
// script to its end before any other command. -1: no such player.
constexpr const char* STANDING_TAIL =
    "local s = redis.call('ZSCORE', KEYS[1], ARGV[1]) "
    "if not s then s = 0 end "
    "local best = tonumber(s) "
    "return {best, redis.call('ZCOUNT', KEYS[1], '(' .. best, '+inf') + 1, redis.call('ZCOUNT', KEYS[1], '(0', "
    "'+inf')}";

// ARGV: id, score, date, now, seconds per level. The climb rule is Climb::Wait's, so both backends
// refuse the same reports; {-2, wait} when it refuses.
const std::string SUBMIT =
    std::string(
        "if redis.call('HEXISTS', KEYS[2], ARGV[1]) == 0 then return -1 end "
        "local held = redis.call('ZSCORE', KEYS[1], ARGV[1]) "
        "local best = held and tonumber(held) or 0 "
        "local score = tonumber(ARGV[2]) "
        "local perLevel = tonumber(ARGV[5]) "
        "if perLevel > 0 and score > best then "
        "  local since = tonumber(redis.call('HGET', KEYS[4], ARGV[1]) or '0') "
        "  local needed = (score - math.max(best, 1)) * perLevel - (tonumber(ARGV[4]) - since) "
        "  if needed > 0 then return {-2, math.max(1, math.ceil(needed))} end "
        "end "
        "if redis.call('ZADD', KEYS[1], 'GT', 'CH', ARGV[2], ARGV[1]) == 1 then "
        "redis.call('HSET', KEYS[3], ARGV[1], ARGV[3]) redis.call('HSET', KEYS[4], ARGV[1], ARGV[4]) end ") +
    STANDING_TAIL;

// ARGV: id, name, now; the name and the start of the climb together.
const std::string ADD =
    "redis.call('HSET', KEYS[2], ARGV[1], ARGV[2]) redis.call('HSET', KEYS[4], ARGV[1], ARGV[3]) return 1";

// The name hash decides who exists, so a registered player without a score gets a standing with
// best 0 instead of -1. With bests 50, 40 and 40, either 40 ranks 1 + 1 = 2, and a player without
// a score ranks 4 with 3 players counted.
const std::string STANDING =
    std::string("if redis.call('HEXISTS', KEYS[2], ARGV[1]) == 0 then return -1 end ") + STANDING_TAIL;

// gmtime_r fills the caller's own struct, so workers calling this at once do not share a buffer.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Frees a reply however the function that holds it returns.
struct Reply {
    redisReply* r = nullptr;
    explicit Reply(void* reply) : r(static_cast<redisReply*>(reply)) {}
    ~Reply() {
        if (r) freeReplyObject(r);
    }
    // A copy would free the same reply twice.
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
};

// Runs a script by its digest, which saves Redis hashing the text on every call; a server that
// lost its script cache (a restart) is sent the text once more.
redisReply* RunScript(redisContext* c, const std::string& script, const std::string& sha,
                      std::vector<std::string> args) {
    // The "4" tells Redis how many of the arguments that follow are keys. Their order fixes the
    // scripts' KEYS: 1 scores, 2 names, 3 reached, 4 since. Whatever the caller passed comes after
    // them as ARGV.
    args.insert(args.begin(), {"EVALSHA", sha, "4", RedisScoreStore::SCORES_KEY, RedisScoreStore::NAMES_KEY,
                               RedisScoreStore::REACHED_KEY, RedisScoreStore::SINCE_KEY});
    // The arrays point into the strings of `args`, so they are built again for each send, after
    // any change to `args`. Sizes go along with the pointers, so a name with spaces or zero bytes
    // arrives whole.
    auto send = [&] {
        std::vector<const char*> argv;
        std::vector<std::size_t> sizes;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            sizes.push_back(a.size());
        }
        return static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), sizes.data()));
    };
    redisReply* r = send();
    // NOSCRIPT means nothing was run, so sending again cannot apply a write twice. A null reply is
    // not retried, because the script may have run before the connection failed. EVAL takes the
    // same arguments with the text in place of the digest, and leaves the script cached for the
    // next EVALSHA.
    if (r && r->type == REDIS_REPLY_ERROR && std::string(r->str, r->len).rfind("NOSCRIPT", 0) == 0) {
        freeReplyObject(r);
        args[0] = "EVAL";
        args[1] = script;
        r = send();
    }
    return r;
}

// A nil reply, such as a hash field that does not exist, becomes an empty string.
std::string ElementText(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) ? std::string(r->str, r->len) : "";
}

}  // namespace

RedisScoreStore::RedisScoreStore(const std::string& hostPort, int timeoutSeconds) : timeoutSeconds(timeoutSeconds) {
    // Splitting at the last colon keeps the colons of an IPv6 host: "::1:6379" gives host "::1"
    // and port 6379. A port that stoi cannot read becomes 0, which the range check below refuses.
    const auto colon = hostPort.rfind(':');
    host = hostPort.substr(0, colon);
    try {
        port = std::stoi(hostPort.substr(colon + 1));
    } catch (...) {
        port = 0;
    }
    if (port <= 0 || port > 65535) {
        problem = "redis address " + hostPort + " has no valid port (expected HOST:PORT)";
        return;
    }
    redisContext* c = Acquire();
    Reply pong(c ? redisCommand(c, "PING") : nullptr);
    if (!pong.r) {
        // The text is copied out of the context before Release frees it.
        problem = "cannot reach redis at " + hostPort + ": " + (c ? c->errstr : "out of memory") +
                  " (is redis-server running?)";
        Release(c, false);
        return;
    }
    for (auto [script, sha] :
         {std::pair{&ADD, &addSha}, std::pair{&SUBMIT, &submitSha}, std::pair{&STANDING, &standingSha}}) {
        // The digests are written only here, before any worker can use the store, so later calls
        // read them without the lock.
        Reply loaded(redisCommand(c, "SCRIPT LOAD %b", script->data(), script->size()));
        if (loaded.r && loaded.r->type == REDIS_REPLY_STRING) *sha = ElementText(loaded.r);
    }
    Release(c, true);
}

// Only idle connections are freed here, so every call must have returned before the store is
// destroyed.
RedisScoreStore::~RedisScoreStore() {
    for (redisContext* c : idle) redisFree(c);
}

// The lock is dropped before connecting, so a slow connect holds up only its own worker. The
// result may be null or carry an error, which callers test before sending a command. The pool has
// no cap: it grows to the most connections in use at once.
redisContext* RedisScoreStore::Acquire() {
    {
        const std::lock_guard guard(lock);
        if (!idle.empty()) {
            redisContext* c = idle.back();
            idle.pop_back();
            return c;
        }
    }
    const timeval timeout{timeoutSeconds, 0};
    redisContext* c = redisConnectWithTimeout(host.c_str(), port, timeout);
    // The timeout given at connect covers only connecting; this one bounds the reads and writes
    // that follow.
    if (c && !c->err) redisSetTimeout(c, timeout);
    return c;
}

void RedisScoreStore::Release(redisContext* c, bool healthy) {
    if (!c) return;
    // A hiredis context does not recover from an error, so it must not go back to the pool.
    if (!healthy || c->err) {
        redisFree(c);
        return;
    }
    const std::lock_guard guard(lock);
    idle.push_back(c);
}

// Takes over `c`, which may be null: the caller must not use or release it afterwards. The
// connection's own error is preferred over `why`, and is copied before Release frees it.
ScoreStore::Outcome RedisScoreStore::Fail(redisContext* c, const std::string& why) {
    {
        const std::lock_guard guard(lock);
        lastError = "redis " + host + ":" + std::to_string(port) + ": " + (c && c->err ? std::string(c->errstr) : why);
    }
    Release(c, false);
    return Outcome::Unavailable;
}

std::string RedisScoreStore::LastError() const {
    const std::lock_guard guard(lock);
    return lastError;
}

// Adding an id again replaces its name and restarts its climb at `now`, but leaves its best score
// alone.
ScoreStore::Outcome RedisScoreStore::AddPlayer(const std::string& id, const std::string& name, long long now) {
    redisContext* c = Acquire();
    Reply reply(c && !c->err ? RunScript(c, ADD, addSha, {id, name, std::to_string(now)}) : nullptr);
    if (!reply.r || reply.r->type == REDIS_REPLY_ERROR) return Fail(c, reply.r ? ElementText(reply.r) : "no answer");
    Release(c, true);
    return Outcome::Ok;
}

// Gives up `c` on every path, so callers must not release it, while `r` stays theirs to free. An
// unknown player is a proper answer, so that connection returns to the pool; an answer of the
// wrong shape drops it.
ScoreStore::Outcome RedisScoreStore::StandingFrom(redisContext* c, redisReply* r, Standing& out) {
    if (!r || r->type == REDIS_REPLY_ERROR) return Fail(c, r ? ElementText(r) : "no answer");
    if (r->type == REDIS_REPLY_INTEGER && r->integer == -1) {
        Release(c, true);
        return Outcome::UnknownPlayer;
    }
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 3) return Fail(c, "unexpected answer to the standing script");
    out.score = static_cast<int>(r->element[0]->integer);
    out.rank = r->element[1]->integer;
    out.players = r->element[2]->integer;
    Release(c, true);
    return Outcome::Ok;
}

ScoreStore::Outcome RedisScoreStore::Submit(const std::string& id, int score, const Climb& climb, Standing& out,
                                            long long& wait) {
    redisContext* c = Acquire();
    Reply reply(c && !c->err ? RunScript(c, SUBMIT, submitSha,
                                         {id, std::to_string(score), UtcNow(), std::to_string(climb.now),
                                          std::to_string(climb.secondsPerLevel)})
                             : nullptr);
    const redisReply* r = reply.r;
    // A refusal has two elements and a standing three, so it must be picked out before
    // StandingFrom, which would treat it as a failure. With best 10 reached at 100, now 130, score
    // 30 and 3 s a level, the wait is 20 * 3 - 30 = 30.
    if (r && r->type == REDIS_REPLY_ARRAY && r->elements == 2 && r->element[0]->integer == -2) {
        wait = r->element[1]->integer;
        Release(c, true);
        return Outcome::TooFast;
    }
    return StandingFrom(c, reply.r, out);
}

ScoreStore::Outcome RedisScoreStore::StandingOf(const std::string& id, Standing& out) {
    redisContext* c = Acquire();
    Reply reply(c && !c->err ? RunScript(c, STANDING, standingSha, {id}) : nullptr);
    return StandingFrom(c, reply.r, out);
}

// `out` must arrive empty, since ranks are worked out from its size and last entry. `limit` must
// be at least 1: 0 would ask for the range 0 to -1, which is the whole set.
ScoreStore::Outcome RedisScoreStore::Top(int limit, std::vector<RankedPlayer>& out) {
    redisContext* c = Acquire();
    Reply range(c && !c->err ? redisCommand(c, "ZREVRANGE %s 0 %d WITHSCORES", SCORES_KEY, limit - 1) : nullptr);
    if (!range.r || range.r->type != REDIS_REPLY_ARRAY) return Fail(c, range.r ? ElementText(range.r) : "no answer");
    // The answer alternates id and score. Scores 50, 40, 40, 30 get ranks 1, 2, 2, 4.
    for (std::size_t i = 0; i + 1 < range.r->elements; i += 2) {
        RankedPlayer p;
        p.id = ElementText(range.r->element[i]);
        p.score = std::stoi(ElementText(range.r->element[i + 1]));
        // Sorted from the best: a player's rank is that of the first with the same score.
        p.rank = !out.empty() && out.back().score == p.score ? out.back().rank : static_cast<long long>(out.size()) + 1;
        out.push_back(std::move(p));
    }
    // Each pass queues an HGET for every player and then reads the answers, which saves a round
    // trip per player. Answers come in the order asked, so both loops must walk `out` the same
    // way. These reads are separate from the range above, so a score reported in between can pair
    // an older best with a newer date.
    for (const char* key : {NAMES_KEY, REACHED_KEY}) {
        for (RankedPlayer& p : out) redisAppendCommand(c, "HGET %s %b", key, p.id.data(), p.id.size());
        for (RankedPlayer& p : out) {
            void* raw = nullptr;
            // Answers may still be unread here, and Fail closes the connection so that a later
            // request cannot take them for its own. `out` is left partly filled.
            if (redisGetReply(c, &raw) != REDIS_OK) return Fail(c, "no answer");
            Reply field(raw);
            (key == NAMES_KEY ? p.name : p.reached) = ElementText(field.r);
        }
    }
    Release(c, true);
    return Outcome::Ok;
}
