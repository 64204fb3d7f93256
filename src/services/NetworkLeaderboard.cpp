/*
 * Keeps a player's account with the leaderboard server and delivers scores to it without blocking
 * the game. Public calls queue jobs for one worker thread, which does all the HTTP work; results
 * go into a second queue, and Poll runs them on its caller's thread. The highest unsent score and
 * the account are shared under the lock, and each change wakes a writer thread that saves them.
 * Poll queues another attempt when a score is still unsent and its retry time has come. Neither
 * network nor disk work is done while the lock is held.
 */
#include "services/NetworkLeaderboard.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

// The cut counts bytes and may split a multi-byte character; Text() then replaces the broken
// piece.
constexpr std::size_t MOST_NAME_BYTES = 24;

// Steady time for retries and pauses, which a change of the system clock must not stretch or
// shorten.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Wall-clock time, because a token's expiry is given in Unix seconds.
long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A name that is not UTF-8 is sent with replacement characters rather than not at all.
std::string Text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A firm no: asking again unchanged cannot help. 408 and 429 only say "not now".
bool Refusal(int status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

NetworkLeaderboard::NetworkLeaderboard(std::string server, std::filesystem::path folder, std::string profile)
    : server(std::move(server)), folder(std::move(folder)), profile(std::move(profile)), http(this->server) {
    // Runs before the threads exist, so it can set account and unsent without the lock.
    LoadAccount();
    worker = std::thread([this] { Work(); });
    writer = std::thread([this] { WriteAccounts(); });
}

NetworkLeaderboard::~NetworkLeaderboard() {
    {
        const std::lock_guard guard(lock);
        stopping = true;
        // Jobs still waiting are dropped and their callbacks never run. A reported score is not
        // lost with them, since it is also held in unsent, which goes to the account file.
        jobs.clear();
    }
    wake.notify_all();
    http.Stop();
    worker.join();
    {
        const std::lock_guard guard(lock);
        // The writer is told to stop only after the worker has ended, so a last change made by the
        // worker still reaches the file.
        writerStopping = true;
    }
    wakeWriter.notify_all();
    writer.join();
}

void NetworkLeaderboard::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [&] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Runs without the lock, because jobs take it themselves and may spend seconds on a
        // request.
        job();
    }
}

void NetworkLeaderboard::Enqueue(std::function<void()> job) {
    {
        const std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void NetworkLeaderboard::Deliver(std::function<void()> completion) {
    const std::lock_guard guard(lock);
    completions.push_back(std::move(completion));
}

void NetworkLeaderboard::Poll() {
    std::deque<std::function<void()>> ready;
    bool retry = false;
    {
        const std::lock_guard guard(lock);
        // The callbacks are taken out first and run unlocked, so one may report a score or load a
        // page; anything delivered meanwhile waits for the next Poll.
        ready.swap(completions);
        retry = unsent > 0 && !retryQueued && Seconds() >= retryAt;
        // Marks the retry as queued, or every Poll until the worker finished would add another.
        if (retry) retryQueued = true;
    }
    for (auto& done : ready) done();
    if (retry) Enqueue([this] { SendUnsent(); });
}

int NetworkLeaderboard::Unsent() const {
    const std::lock_guard guard(lock);
    return unsent;
}

// ---- the account file ----

void NetworkLeaderboard::LoadAccount() {
    // An empty folder means nothing is kept between runs; WriteAccounts skips the file for the
    // same reason.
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

// Call this after releasing the lock, since it takes the lock itself.
void NetworkLeaderboard::Changed() {
    {
        const std::lock_guard guard(lock);
        dirty = true;
    }
    wakeWriter.notify_one();
}

// The one writer of the file: each pass writes the newest account, so a burst of changes costs
// one or two writes and a change made while a write runs is written right after it.
void NetworkLeaderboard::WriteAccounts() {
    std::unique_lock guard(lock);
    for (;;) {
        wakeWriter.wait(guard, [&] { return dirty || writerStopping; });
        // Reached with nothing dirty only when stopping, so a pending change is written before the
        // thread ends.
        if (!dirty) return;
        dirty = false;
        // The text is made under the lock, so account and score belong together; the slow write
        // then runs unlocked. dirty was cleared first, so a change during the write sets it again.
        const std::string text = LeaderboardReplies::AccountText({server, account, unsent});
        guard.unlock();
        if (!folder.empty()) eng::AtomicFile::WritePrivate(folder / ACCOUNT_FILE, text);  // the token is a password
        guard.lock();
    }
}

// ---- worker side ----

LeaderboardHttp& NetworkLeaderboard::Http() {
    http.deadlineSeconds = requestSeconds;
    return http;
}

void NetworkLeaderboard::Failed(const HttpReply& reply, const std::string& doing, const std::string& misfit) {
    // Remembers the server's Retry-After, or its absence, for Finish to turn into the next waiting
    // time.
    askedWait = reply.retryAfter;
    std::string problem = "leaderboard " + server + ": " + doing + ": ";
    if (reply.status == 0) {
        problem += "no answer (" + reply.error + ")";
    } else if (!misfit.empty()) {
        problem += "an answer the game cannot read (" + std::to_string(reply.status) + ", " + misfit + ")";
    } else {
        problem += "the server answered " + std::to_string(reply.status);
    }
    // The same problem is logged once, not on every retry; a success clears the memory, so a later
    // outage is reported again.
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
    {
        const std::lock_guard guard(lock);
        // Only the account goes. unsent stays, so the score is sent again under the next
        // registration.
        account = {};
    }
    Changed();
}

// Registers a player if there is none. The request is made without the lock, which is sound
// because only worker jobs set the account once the threads run.
bool NetworkLeaderboard::EnsureAccount() {
    {
        const std::lock_guard guard(lock);
        if (!account.player.empty()) return true;
    }
    const HttpReply r = Http().Post("/players", Text({{"name", profile.substr(0, MOST_NAME_BYTES)}}));
    std::string why;
    // Any status but 201 leaves why empty, so Failed reports the status rather than an unreadable
    // answer.
    const std::optional<IssuedToken> issued =
        r.status == 201 ? LeaderboardReplies::Token(r.body, "", why) : std::nullopt;
    if (!issued) {
        Failed(r, "registering a player", why);
        return false;
    }
    {
        const std::lock_guard guard(lock);
        account = *issued;
    }
    Changed();
    Succeeded();
    return true;
}

bool NetworkLeaderboard::RefreshDue() const {
    const std::lock_guard guard(lock);
    // An expiry of 0 or less never counts as due; then only a 401 leads to a renewal.
    return account.expires > 0 && account.expires - UnixNow() < REFRESH_BEFORE_SECONDS;
}

// Refused means there is no account any more and the caller has to register; Failed means the old
// account is kept and may still work.
NetworkLeaderboard::Outcome NetworkLeaderboard::RefreshToken() {
    IssuedToken current;
    {
        const std::lock_guard guard(lock);
        current = account;
    }
    if (current.player.empty()) return Outcome::Refused;
    const HttpReply r = Http().Post("/players/" + current.player + "/token", Text({{"token", current.token}}));
    std::string why;
    const std::optional<IssuedToken> renewed =
        r.status == 200 ? LeaderboardReplies::Token(r.body, current.player, why) : std::nullopt;
    if (renewed) {
        {
            const std::lock_guard guard(lock);
            account = *renewed;
        }
        Changed();
        Succeeded();
        return Outcome::Done;
    }
    if (Refusal(r.status)) {
        Forget("the server would not renew the token (" + std::to_string(r.status) + ")");
        return Outcome::Refused;
    }
    Failed(r, "renewing the token", why);
    return Outcome::Failed;
}

HttpReply NetworkLeaderboard::PostScore(int score) {
    // Copies the account under the lock and posts without it, so the game's thread never waits on
    // the network in Poll or ReportScore.
    IssuedToken a;
    {
        const std::lock_guard guard(lock);
        a = account;
    }
    return Http().Post("/scores", Text({{"player", a.player}, {"token", a.token}, {"score", score}}));
}

// True when nothing is left to send afterwards.
bool NetworkLeaderboard::SendUnsent() {
    {
        // A server that asked for a pause gets it, even from a clear made meanwhile.
        const std::lock_guard guard(lock);
        // Returns without Finish, which would compute a new wait; the retry is simply moved to the
        // end of the pause.
        if (Seconds() < pausedUntil) {
            retryQueued = false;
            retryAt = pausedUntil;
            return false;
        }
    }
    if (!EnsureAccount()) return Finish(false);
    // The score is fixed for this attempt; a better one reported during the request is dealt with
    // after the answer.
    const int score = Unsent();
    if (score == 0) return Finish(true);
    // A renewal that merely failed does not stop the attempt, as the present token may still be
    // valid. After a refusal a new player is registered first.
    if (RefreshDue() && RefreshToken() == Outcome::Refused && !EnsureAccount()) return Finish(false);
    HttpReply r = PostScore(score);
    if (r.status == 401) {  // most often "token has expired": a renewed token keeps the player
        // Renews once only. A second 401 falls through to the check below, which gives the account
        // up.
        if (RefreshToken() == Outcome::Failed || !EnsureAccount()) return Finish(false);
        r = PostScore(score);
    }
    std::string why;
    const bool stored = r.status == 200 && LeaderboardReplies::Standing(r.body, why);
    // These statuses concern the account, not the score, so the score stays unsent and the next
    // attempt registers anew.
    if (!stored && (r.status == 401 || r.status == 403 || r.status == 404)) {
        Forget("the account was refused (" + std::to_string(r.status) + ")");
        return Finish(false);
    }
    // No answer, a 408, a 429, a server error or a 200 that cannot be read all leave the score for
    // a later retry.
    if (!stored && !Refusal(r.status)) {
        Failed(r, "sending the score " + std::to_string(score), why);
        return Finish(false);
    }
    if (stored) {
        Succeeded();
    } else {
        // What remains is a refusal of the score itself, such as a 400. It is dropped below like a
        // stored one, or it would be retried for ever.
        eng::Log::Error("leaderboard " + server + ": the score " + std::to_string(score) + " was refused (" +
                        std::to_string(r.status) + "); it is not sent again");
    }
    bool done = false;
    {
        const std::lock_guard guard(lock);
        // If 40 was sent and 55 was reported meanwhile, unsent stays 55 and the result is false;
        // with nothing better it drops to 0.
        if (unsent <= score) unsent = 0;  // a better score may have come meanwhile
        done = unsent == 0;
    }
    Changed();
    return Finish(done);
}

bool NetworkLeaderboard::Finish(bool done) {
    // The server's wish counts only between the two limits. Were they 5 and 60, a wish for 2 would
    // wait 5, one for 30 would wait 30 and one for 600 would wait 60.
    const double wait = std::min(std::max(askedWait.value_or(retrySeconds), retrySeconds), longestRetrySeconds);
    const std::lock_guard guard(lock);
    retryQueued = false;
    if (!done) retryAt = Seconds() + wait;
    // Only a wait the server asked for also blocks new reports; after an ordinary failure a fresh
    // report is tried at once.
    if (!done && askedWait) pausedUntil = retryAt;
    askedWait.reset();
    return done;
}

// ---- main-thread side ----

void NetworkLeaderboard::Authenticate(std::function<void(bool)> done) {
    Enqueue([this, done = std::move(done)] {
        const bool ok = EnsureAccount();
        // The callback goes through the completion queue, so it runs in Poll and not on the worker
        // thread.
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void NetworkLeaderboard::ReportScore(int score, std::string_view /*board: the server keeps one*/,
                                     std::function<void(bool)> done) {
    {
        const std::lock_guard guard(lock);
        // Only the highest score matters: reporting 30 while 40 is unsent still sends 40.
        unsent = std::max(unsent, score);
        // The job queued below will send the score, so Poll must not add a retry of its own.
        retryQueued = true;
    }
    Changed();  // a report survives a quit before the server answered
    Enqueue([this, done = std::move(done)] {
        const bool ok = SendUnsent();
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void NetworkLeaderboard::LoadPage(std::string_view /*board*/, int limit, std::function<void(LeaderboardPage)> done) {
    Enqueue([this, limit, done = std::move(done)] {
        std::string id;
        {
            const std::lock_guard guard(lock);
            // An empty id means no account yet; the board is still read, but the player's own rank
            // is not asked for.
            id = account.player;
        }
        const HttpReply r = Http().Get("/leaderboard?limit=" + std::to_string(limit));
        std::string why;
        std::optional<LeaderboardPage> page = r.status == 200 ? LeaderboardReplies::Top(r.body, id, why) : std::nullopt;
        if (!page) {
            Failed(r, "reading the board", why);
            // A failed read still yields a page, empty but for its problem text, so done gets
            // something to show either way.
            page.emplace();
            page->problem = r.status == 0  ? "no answer from " + server
                            : !why.empty() ? "the leaderboard server sent a page the game cannot read"
                                           : "the leaderboard server answered " + std::to_string(r.status);
        } else if (!id.empty()) {
            // The page stands without the player's own line when that part cannot be read.
            const HttpReply own = Http().Get("/players/" + id + "/rank");
            // A failure here is only logged, and problem stays as it was, so the rows already read
            // are still shown.
            if (own.status != 200 || !LeaderboardReplies::OwnRank(own.body, *page, why)) {
                Failed(own, "reading the player's rank", own.status == 200 ? why : "");
            }
        }
        if (done) Deliver([done, page = std::move(*page)] { done(page); });
    });
}
