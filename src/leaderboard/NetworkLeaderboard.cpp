/*
 * Talks to a leaderboard server over HTTP without making a frame wait. The public calls only queue
 * jobs; Poll delivers a finished answer, queues a retry when one is due, then runs jobs one at a
 * time, since there is room for a single request and its handler. A job is a chain of
 * continuations that ends in JobDone. The best score not yet accepted stays in unsent and is saved
 * with the account when there is a folder, so it outlives failed sends and restarts. SendUnsent,
 * SendScore, Stored and Finish carry it from the account check to the next retry time.
 */
#include "leaderboard/NetworkLeaderboard.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

// Counted in bytes, so the cut can fall inside a character; Text then puts a replacement character
// there and the request still goes out.
constexpr std::size_t MOST_NAME_BYTES = 24;

// Waits use the steady clock, which a change of the system time does not move; token expiry is
// Unix time and needs UnixNow.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A name that is not UTF-8 is sent with replacement characters rather than not at all.
std::string Text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A firm no: asking again unchanged cannot help. 408 and 429 only say "not now".
bool Refusal(int status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

NetworkLeaderboard::NetworkLeaderboard(eng::WebClient& web, std::string server, std::filesystem::path folder,
                                       std::string profile)
    : web(web), server(std::move(server)), folder(std::move(folder)), profile(std::move(profile)) {
    while (!this->server.empty() && this->server.back() == '/') this->server.pop_back();  // paths bring their own
    // Has to follow the trimming above, because a stored account is taken only if its server
    // equals this one exactly.
    LoadAccount();
}

NetworkLeaderboard::~NetworkLeaderboard() {
    inFlight.reset();
    if (dirty) WriteAccount();
}

// Completions run here only, never inside the call that asked, so a caller's state is whole when
// its completion runs.
void NetworkLeaderboard::Poll() {
    if (inFlight && inFlight->Done()) {
        const eng::WebResponse answer = inFlight->Take();
        inFlight.reset();
        // Both slots are emptied before the call because the handler may use Send, which fills
        // them again. Running it from a local keeps it alive meanwhile.
        Answer then = std::move(onAnswer);
        then(answer);
    }
    if (unsent > 0 && !retryQueued && Seconds() >= retryAt) {
        // Without this mark, each frame until the send ends would queue another one.
        retryQueued = true;
        Enqueue([this] { SendUnsent([this](bool) { JobDone(); }); });
    }
    // A job that needs no request, such as signing in with a known account, clears busy before it
    // returns, and the next starts in the same frame. One that waits for an answer ends the loop.
    while (!busy && !jobs.empty()) {
        busy = true;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
    if (dirty) WriteAccount();
}

void NetworkLeaderboard::Enqueue(std::function<void()> job) { jobs.push_back(std::move(job)); }

// Each path through a job has to get here; otherwise busy would stay true and no later job would
// start.
void NetworkLeaderboard::JobDone() { busy = false; }

void NetworkLeaderboard::Send(const std::string& method, const std::string& path, const std::string& json,
                              Answer then) {
    eng::WebCall call;
    call.method = method;
    call.url = server + path;
    call.json = json;
    call.deadlineSeconds = requestSeconds;
    onAnswer = std::move(then);
    inFlight = std::make_unique<eng::WebRequest>(web, std::move(call));
}

// ---- the account file ----

void NetworkLeaderboard::LoadAccount() {
    if (folder.empty()) return;
    std::ifstream in(folder / ACCOUNT_FILE);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<StoredAccount> stored = LeaderboardReplies::Account(text.str());
    if (!stored) {
        eng::Log::Error("leaderboard account " + (folder / ACCOUNT_FILE).string() +
                        " cannot be read; a new account will be made");
        return;
    }
    if (stored->server != server) return;  // another server's account is no use here
    account = stored->issued;
    unsent = stored->unsent;
}

// Once a frame at most: a burst of changes costs one write.
void NetworkLeaderboard::WriteAccount() {
    dirty = false;
    if (folder.empty()) return;
    // The token is a password.
    eng::AtomicFile::WritePrivate(folder / ACCOUNT_FILE, LeaderboardReplies::AccountText({server, account, unsent}));
}

// ---- the steps ----

void NetworkLeaderboard::Failed(const eng::WebResponse& reply, const std::string& doing, const std::string& misfit) {
    askedWait = reply.retryAfter;
    std::string problem = "leaderboard " + server + ": " + doing + ": ";
    if (reply.status == 0) {
        problem += "no answer (" + reply.error + ")";
    } else if (!misfit.empty()) {
        problem += "an answer the game cannot read (" + std::to_string(reply.status) + ", " + misfit + ")";
    } else {
        problem += "the server answered " + std::to_string(reply.status);
    }
    // A long outage is logged once: the same text is dropped until another problem comes or
    // Succeeded clears it.
    if (problem == lastProblem) return;
    lastProblem = problem;
    // A server that answers nonsense is at fault; one that is away or busy is only a fact of life.
    if (misfit.empty()) {
        eng::Log::Info(problem);
    } else {
        eng::Log::Error(problem);
    }
}

void NetworkLeaderboard::Succeeded() {
    askedWait.reset();
    lastProblem.clear();
}

void NetworkLeaderboard::Forget(const std::string& why) {
    eng::Log::Error("leaderboard " + server + ": " + why + "; registering again");
    // unsent is left alone, so a waiting score goes out under the next account.
    account = {};
    Changed();
}

// Runs then at once when a player is known. Otherwise only a 201 with a readable token counts as
// registered; a failure leaves the account empty, and the next job that needs one tries again.
void NetworkLeaderboard::EnsureAccount(Then then) {
    if (!account.player.empty()) return then(true);
    Send("POST", "/players", Text({{"name", profile.substr(0, MOST_NAME_BYTES)}}),
         [this, then = std::move(then)](const eng::WebResponse& r) {
             std::string why;
             const std::optional<IssuedToken> issued =
                 r.status == 201 ? LeaderboardReplies::Token(r.body, "", why) : std::nullopt;
             if (!issued) {
                 Failed(r, "registering a player", why);
                 return then(false);
             }
             account = *issued;
             Changed();
             Succeeded();
             then(true);
         });
}

bool NetworkLeaderboard::RefreshDue() const {
    // With expires at 0 the server gave no time, so nothing is renewed early; a stale token then
    // shows up as a 401 in SendScore.
    return account.expires > 0 && account.expires - UnixNow() < REFRESH_BEFORE_SECONDS;
}

// Done brings a new token, Refused means no account is left and EnsureAccount has to register, and
// Failed keeps the old account. A 404 gives Refused; a 503, a 429 or an unreadable 200 gives
// Failed.
void NetworkLeaderboard::RefreshToken(std::function<void(Outcome)> then) {
    if (account.player.empty()) return then(Outcome::Refused);
    const std::string player = account.player;
    Send("POST", "/players/" + player + "/token", Text({{"token", account.token}}),
         [this, player, then = std::move(then)](const eng::WebResponse& r) {
             std::string why;
             const std::optional<IssuedToken> renewed =
                 r.status == 200 ? LeaderboardReplies::Token(r.body, player, why) : std::nullopt;
             if (renewed) {
                 account = *renewed;
                 Changed();
                 Succeeded();
                 return then(Outcome::Done);
             }
             if (Refusal(r.status)) {
                 Forget("the server would not renew the token (" + std::to_string(r.status) + ")");
                 return then(Outcome::Refused);
             }
             Failed(r, "renewing the token", why);
             then(Outcome::Failed);
         });
}

void NetworkLeaderboard::PostScore(int score, Answer then) {
    Send("POST", "/scores", Text({{"player", account.player}, {"token", account.token}, {"score", score}}),
         std::move(then));
}

// `then` learns whether nothing is left to send afterwards.
void NetworkLeaderboard::SendUnsent(Then then) {
    // A server that asked for a pause gets it, even from a clear made meanwhile.
    if (Seconds() < pausedUntil) {
        // This path does not go through Finish, so it clears the mark itself; left set, it would
        // stop Poll from queueing the retry.
        retryQueued = false;
        retryAt = pausedUntil;
        return then(false);
    }
    EnsureAccount([this, then = std::move(then)](bool ok) {
        if (!ok) return then(Finish(false));
        const int score = unsent;
        // Reports of 5 and then 6 queue two jobs but leave one unsent score, 6: the first job
        // sends it, the second finds 0 and succeeds without a request.
        if (score == 0) return then(Finish(true));
        if (!RefreshDue()) return SendScore(score, then);
        RefreshToken([this, score, then](Outcome outcome) {
            // After a failed renewal the current token is still tried, as it may not have run out
            // yet.
            if (outcome != Outcome::Refused) return SendScore(score, then);
            EnsureAccount([this, score, then](bool registered) {
                if (!registered) return then(Finish(false));
                SendScore(score, then);
            });
        });
    });
}

void NetworkLeaderboard::SendScore(int score, Then then) {
    PostScore(score, [this, score, then = std::move(then)](const eng::WebResponse& r) {
        if (r.status != 401) return Stored(score, r, then);
        // Most often "token has expired": a renewed token keeps the player.
        RefreshToken([this, score, then](Outcome outcome) {
            if (outcome == Outcome::Failed) return then(Finish(false));
            // After Done this goes on at once with the renewed token; after Refused it registers a
            // new player. The second answer goes straight to Stored, so another 401 cannot start a
            // loop.
            EnsureAccount([this, score, then](bool ok) {
                if (!ok) return then(Finish(false));
                PostScore(score, [this, score, then](const eng::WebResponse& again) { Stored(score, again, then); });
            });
        });
    });
}

// A 401, 403 or 404 drops the account but keeps the score. No answer, a 429, a 500 or an
// unreadable 200 keeps both for a retry. Other refusals, such as 400, give up the score.
void NetworkLeaderboard::Stored(int score, const eng::WebResponse& r, Then then) {
    std::string why;
    const bool stored = r.status == 200 && LeaderboardReplies::Standing(r.body, why);
    if (!stored && (r.status == 401 || r.status == 403 || r.status == 404)) {
        Forget("the account was refused (" + std::to_string(r.status) + ")");
        return then(Finish(false));
    }
    if (!stored && !Refusal(r.status)) {
        // Without the score, which may grow between tries: one fault is one line.
        Failed(r, "sending a score", why);
        return then(Finish(false));
    }
    if (stored) {
        Succeeded();
    } else {
        eng::Log::Error("leaderboard " + server + ": the score " + std::to_string(score) + " was refused (" +
                        std::to_string(r.status) + "); it is not sent again");
    }
    // If 5 was sent and 6 was reported while waiting, 6 <= 5 fails, so 6 stays unsent for its own
    // job.
    if (unsent <= score) unsent = 0;  // a better score may have come meanwhile
    Changed();
    then(Finish(unsent == 0));
}

bool NetworkLeaderboard::Finish(bool done) {
    // The server's wish is held between two limits: were they 30 and 600, a wish of 5 would give
    // 30, 3600 would give 600, and none would give 30.
    const double wait = std::min(std::max(askedWait.value_or(retrySeconds), retrySeconds), longestRetrySeconds);
    retryQueued = false;
    if (!done) retryAt = Seconds() + wait;
    // A pause the server asked for also holds back new reports, through SendUnsent; an ordinary
    // wait delays only the retries from Poll.
    if (!done && askedWait) pausedUntil = retryAt;
    askedWait.reset();
    return done;
}

// ---- what the game asks ----

void NetworkLeaderboard::Authenticate(std::function<void(bool)> done) {
    Enqueue([this, done = std::move(done)] {
        EnsureAccount([this, done](bool ok) {
            if (done) done(ok);
            JobDone();
        });
    });
}

void NetworkLeaderboard::ReportScore(int score, std::string_view /*board: the server keeps one*/,
                                     std::function<void(bool)> done) {
    unsent = std::max(unsent, score);
    // The job queued below does the sending, so Poll need not add a retry beside it.
    retryQueued = true;
    Changed();  // a report survives a quit before the server answered
    Enqueue([this, done = std::move(done)] {
        SendUnsent([this, done](bool ok) {
            if (done) done(ok);
            JobDone();
        });
    });
}

void NetworkLeaderboard::LoadPage(std::string_view /*board*/, int limit, std::function<void(LeaderboardPage)> done) {
    Enqueue([this, limit, done = std::move(done)] {
        // Read when the job runs, not when the page is asked for, since an earlier job may have
        // registered the player by then. If it is still empty, no row is marked and no rank is
        // requested.
        const std::string id = account.player;
        Send("GET", "/leaderboard?limit=" + std::to_string(limit), "", [this, id, done](const eng::WebResponse& r) {
            std::string why;
            std::optional<LeaderboardPage> page =
                r.status == 200 ? LeaderboardReplies::Top(r.body, id, why) : std::nullopt;
            if (!page) {
                Failed(r, "reading the board", why);
                page.emplace();
                page->problem = r.status == 0  ? "no answer from " + server
                                : !why.empty() ? "the leaderboard server sent a page the game cannot read"
                                               : "the leaderboard server answered " + std::to_string(r.status);
            }
            if (!page->problem.empty() || id.empty()) {
                if (done) done(*page);
                return JobDone();
            }
            ReadOwnRank(std::move(*page), done);
        });
    });
}

// The page stands without the player's own line when that part cannot be read.
void NetworkLeaderboard::ReadOwnRank(LeaderboardPage page, std::function<void(LeaderboardPage)> done) {
    Send("GET", "/players/" + account.player + "/rank", "",
         [this, page = std::move(page), done = std::move(done)](const eng::WebResponse& own) mutable {
             std::string why;
             // OwnRank changes the page only when the body fits, so after a failure the rows are
             // handed on as they were read.
             if (own.status != 200 || !LeaderboardReplies::OwnRank(own.body, page, why)) {
                 Failed(own, "reading the player's rank", own.status == 200 ? why : "");
             }
             if (done) done(page);
             JobDone();
         });
}
