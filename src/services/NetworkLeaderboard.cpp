#include "services/NetworkLeaderboard.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

constexpr int CONNECT_SECONDS = 2;
constexpr int READ_SECONDS = 4;

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

httplib::Client Client(const std::string& server) {
    httplib::Client c(server);
    c.set_connection_timeout(CONNECT_SECONDS, 0);
    c.set_tcp_nodelay(true);
    c.set_read_timeout(READ_SECONDS, 0);
    c.set_write_timeout(READ_SECONDS, 0);
    return c;
}

// A network failure or an answer that says "later": the report is worth sending again.
bool WorthRetrying(const httplib::Result& r) { return !r || r->status == 429 || r->status >= 500; }

json Parse(const httplib::Result& r) { return r ? json::parse(r->body, nullptr, false) : json(); }

}  // namespace

NetworkLeaderboard::NetworkLeaderboard(std::string server, std::filesystem::path folder, std::string profile)
    : server(std::move(server)), folder(std::move(folder)), profile(std::move(profile)) {
    LoadAccount();
    worker = std::thread([this] { Work(); });
}

NetworkLeaderboard::~NetworkLeaderboard() {
    {
        const std::lock_guard guard(lock);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    worker.join();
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
        ready.swap(completions);
        retry = account.unsent > 0 && !retryQueued && Seconds() >= retryAt;
        if (retry) retryQueued = true;
    }
    for (auto& done : ready) done();
    if (retry) Enqueue([this] { SendUnsent(); });
}

int NetworkLeaderboard::Unsent() const {
    const std::lock_guard guard(lock);
    return account.unsent;
}

// ---- worker side ----

void NetworkLeaderboard::LoadAccount() {
    std::ifstream in(folder / ACCOUNT_FILE);
    const json j = json::parse(in, nullptr, false);
    if (!j.is_object() || j.value("server", "") != server) return;  // another server's account is no use here
    account.player = j.value("player", "");
    account.token = j.value("token", "");
    account.unsent = std::clamp(j.value("unsent", 0), 0, 91);
}

void NetworkLeaderboard::SaveAccount() {
    if (folder.empty()) return;
    json j;
    {
        const std::lock_guard guard(lock);
        j = {{"server", server}, {"player", account.player}, {"token", account.token}, {"unsent", account.unsent}};
    }
    eng::AtomicFile::WritePrivate(folder / ACCOUNT_FILE, j.dump());  // the token is the player's password
}

bool NetworkLeaderboard::EnsureAccount(std::string& why) {
    {
        const std::lock_guard guard(lock);
        if (!account.player.empty()) return true;
    }
    auto client = Client(server);
    const auto r = client.Post("/players", json{{"name", profile.substr(0, 24)}}.dump(), "application/json");
    const json j = Parse(r);
    if (!r || r->status != 201 || !j.is_object() || !j.contains("player") || !j.contains("token")) {
        why = r ? "the server refused a new player (" + std::to_string(r->status) + ")" : "no answer from " + server;
        return false;
    }
    {
        const std::lock_guard guard(lock);
        account.player = j["player"].get<std::string>();
        account.token = j["token"].get<std::string>();
    }
    SaveAccount();
    return true;
}

// True when nothing is left to send afterwards.
bool NetworkLeaderboard::SendUnsent() {
    std::string why;
    bool done = false;
    if (EnsureAccount(why)) {
        Account a;
        {
            const std::lock_guard guard(lock);
            a = account;
        }
        if (a.unsent == 0) {
            done = true;
        } else {
            auto client = Client(server);
            const auto r =
                client.Post("/scores", json{{"player", a.player}, {"token", a.token}, {"score", a.unsent}}.dump(),
                            "application/json");
            if (!WorthRetrying(r)) {
                if (r->status == 401 || r->status == 403 || r->status == 404) {
                    // The account is no longer valid on this server (new key, expired token): start a new one.
                    eng::Log::Error("leaderboard " + server + ": account refused (" + std::to_string(r->status) +
                                    "); registering again");
                    const std::lock_guard guard(lock);
                    account.player.clear();
                    account.token.clear();
                } else {
                    const std::lock_guard guard(lock);
                    if (account.unsent <= a.unsent) account.unsent = 0;  // a better score may have come meanwhile
                    done = account.unsent == 0;
                }
                SaveAccount();
            }
        }
    }
    const std::lock_guard guard(lock);
    retryQueued = false;
    if (!done) retryAt = Seconds() + retrySeconds;
    return done;
}

// ---- main-thread side ----

void NetworkLeaderboard::Authenticate(std::function<void(bool)> done) {
    Enqueue([this, done = std::move(done)] {
        std::string why;
        const bool ok = EnsureAccount(why);
        if (!ok) eng::Log::Info("leaderboard: not signed in: " + why);
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void NetworkLeaderboard::ReportScore(int score, std::string_view /*board: the server keeps one*/,
                                     std::function<void(bool)> done) {
    {
        const std::lock_guard guard(lock);
        account.unsent = std::max(account.unsent, score);
        retryQueued = true;
    }
    SaveAccount();  // a report survives a quit before the server answered
    Enqueue([this, done = std::move(done)] {
        const bool ok = SendUnsent();
        if (done) Deliver([done, ok] { done(ok); });
    });
}

void NetworkLeaderboard::LoadPage(std::string_view /*board*/, int limit, std::function<void(LeaderboardPage)> done) {
    Enqueue([this, limit, done = std::move(done)] {
        LeaderboardPage page;
        auto client = Client(server);
        const auto r = client.Get(("/leaderboard?limit=" + std::to_string(limit)).c_str());
        const json j = Parse(r);
        if (!r || r->status != 200 || !j.is_object() || !j["top"].is_array()) {
            page.problem =
                r ? "the leaderboard server answered " + std::to_string(r->status) : "no answer from " + server;
        } else {
            std::string id;
            {
                const std::lock_guard guard(lock);
                id = account.player;
            }
            for (const json& row : j["top"]) {
                if (!row.is_object()) continue;
                page.top.push_back({row.value("rank", 0), row.value("name", ""), row.value("score", 0),
                                    row.value("reached", "").substr(0, 10),
                                    !id.empty() && row.value("player", "") == id});
            }
            if (!id.empty()) {
                const json own = Parse(client.Get(("/players/" + id + "/rank").c_str()));
                if (own.is_object() && own.value("score", 0) > 0) {
                    page.ownRank = own.value("rank", 0);
                    page.ownScore = own.value("score", 0);
                }
                page.players = own.is_object() ? own.value("players", 0) : 0;
            }
        }
        if (done) Deliver([done, page = std::move(page)] { done(page); });
    });
}
