// Load test of icerub-leaderboard: starts the server (and, for Redis, its own redis-server) on
// loopback, or aims at a running deployment (--url), registers players, sends a bounded number of
// score reports from concurrent clients, each retried as the game retries until it is acknowledged,
// prints throughput and latency, and checks every player's score (and, on its own server, rank)
// against a plain computation at the end. --kill PID@N sends SIGKILL to a process of the deployment
// once N reports are acknowledged, to show that losing it loses nothing.
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "server/ServerProcesses.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::string backend = "sqlite";
    std::string url;  // a running server or deployment; empty: start one
    std::string ca;   // the certificate an https URL is checked against
    pid_t killPid = 0;
    int killAfter = 0;
    int clients = 32;
    int players = 2000;
    int requests = 100000;
    double maxSeconds = 60;  // the run stops here whatever is left
};

// Shared by all client threads once the run starts. The id and token are written only before that,
// so just the two counters are atomic.
struct Player {
    std::string id;
    std::string token;
    // Highest score the server has answered with 200, which makes it the expected value in the
    // final check.
    std::atomic<int> best{0};
    std::atomic<int> reached{0};  // the level the player's game has reported last
};

bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--backend") {
            s.backend = value;
        } else if (name == "--url") {
            s.url = value;
        } else if (name == "--ca") {
            s.ca = value;
        } else if (name == "--kill") {
            const auto at = value.find('@');
            if (at == std::string::npos) return false;
            s.killPid = std::atoi(value.c_str());
            s.killAfter = std::atoi(value.c_str() + at + 1);
            if (s.killPid <= 0 || s.killAfter < 0) return false;
        } else if (name == "--clients") {
            s.clients = std::clamp(std::atoi(value.c_str()), 1, 256);
        } else if (name == "--players") {
            s.players = std::clamp(std::atoi(value.c_str()), 1, 100000);
        } else if (name == "--requests") {
            s.requests = std::clamp(std::atoi(value.c_str()), 1, 10000000);
        } else {
            return false;
        }
    }
    return (argc % 2) == 1 && (s.backend == "sqlite" || s.backend == "redis");
}

constexpr int MAX_TRIES = 50;  // a report is given up (and counted) after this many failures
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(20);

struct Target {
    std::string url;
    std::string ca;
};

httplib::Client Client(const Target& t) {
    httplib::Client c(t.url);
    if (!t.ca.empty()) c.set_ca_cert_path(t.ca.c_str());
    c.enable_server_certificate_verification(!t.ca.empty());
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    c.set_connection_timeout(2);
    c.set_read_timeout(5);
    return c;
}

// Needs ascending input. With 200 values, p 0.99 picks index 198; p 1 would give 200 and is held
// to the last index, 199.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!Parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: icerub-leaderboard-load [--backend sqlite|redis | --url URL [--ca FILE] [--kill PID@N]]\n"
                     "                               [--clients N] [--players N] [--requests N]\n");
        return 2;
    }
    TempFolder folder;
    std::unique_ptr<RedisProcess> redis;
    std::vector<std::string> extra = {"--player-rate",
                                      "0",
                                      "--address-rate",
                                      "0",
                                      "--connections-per-address",
                                      "0",
                                      "--threads",
                                      std::to_string(s.clients * 2)};
    LeaderboardProcess server(folder.Path());
    const Target target = s.url.empty() ? Target{} : Target{s.url, s.ca};
    if (s.url.empty() && s.backend == "redis") {
        if (!RedisProcess::Available()) {
            std::fprintf(stderr, "redis-server is missing: run tools/ensure-packages.sh\n");
            return 1;
        }
        std::filesystem::create_directories(folder / "redis");
        redis = std::make_unique<RedisProcess>(folder / "redis");
        if (!redis->Start()) return 1;
        extra.insert(extra.end(), {"--redis", redis->Address()});
    }
    Target own = target;
    if (s.url.empty()) {
        const int port = server.Start(extra);
        if (port <= 0) {
            std::fprintf(stderr, "the server did not start:\n%s\n", server.Log().c_str());
            return 1;
        }
        own.url = "http://127.0.0.1:" + std::to_string(port);
    }

    std::vector<Player> players(static_cast<std::size_t>(s.players));
    {
        auto c = Client(own);
        for (Player& p : players) {
            const auto r = c.Post("/players", R"({"name":"load"})", "application/json");
            if (!r || r->status != 201) {
                std::fprintf(stderr, "registering failed\n");
                return 1;
            }
            const json j = json::parse(r->body);
            p.id = j["player"];
            p.token = j["token"];
        }
    }

    std::atomic<int> next{0};
    std::atomic<long long> tried{0};
    std::atomic<long long> refused{0};
    std::atomic<int> acknowledged{0};
    std::atomic<int> abandoned{0};
    std::atomic<bool> killed{s.killPid == 0};
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(s.clients));
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(s.maxSeconds);
    std::vector<std::thread> threads;
    for (int t = 0; t < s.clients; ++t) {
        threads.emplace_back([&, t] {
            auto c = Client(own);
            std::mt19937 rng(static_cast<unsigned>(t) * 7919u + 1u);
            std::uniform_int_distribution<std::size_t> who(0, players.size() - 1);
            auto& mine = latencies[static_cast<std::size_t>(t)];
            while (next.fetch_add(1) < s.requests && Clock::now() < deadline) {
                Player& p = players[who(rng)];
                // As the game reports: every clear the next level, so nearly every report raises a best.
                const int score = std::min(91, p.reached.fetch_add(1) + 2);
                const std::string body = json{{"player", p.id}, {"token", p.token}, {"score", score}}.dump();
                bool taken = false;
                for (int attempt = 0; attempt < MAX_TRIES && !taken; ++attempt) {
                    if (attempt > 0) std::this_thread::sleep_for(RETRY_PAUSE);
                    const auto sent = Clock::now();
                    const auto r = c.Post("/scores", body, "application/json");
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    tried.fetch_add(1);
                    taken = r && r->status == 200;
                    if (!taken) refused.fetch_add(1);
                }
                if (!taken) {
                    abandoned.fetch_add(1);
                    continue;
                }
                int best = p.best.load();
                while (score > best && !p.best.compare_exchange_weak(best, score)) {}
                if (acknowledged.fetch_add(1) + 1 >= s.killAfter && !killed.exchange(true)) {
                    ::kill(s.killPid, SIGKILL);
                    std::printf("sent SIGKILL to %d after %d acknowledged reports\n", static_cast<int>(s.killPid),
                                s.killAfter);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());

    // Ranks as a plain computation says they must be: one plus the players with a higher best.
    std::map<int, int> higherThan;
    for (int score = 0; score <= 91; ++score) {
        higherThan[score] = static_cast<int>(
            std::count_if(players.begin(), players.end(), [&](const Player& p) { return p.best.load() > score; }));
    }
    // Lost: acknowledged and not on the board. Wrong: any other difference (a rank is only known when
    // these players are the board's only ones, on a server of our own).
    int wrong = 0;
    int lost = 0;
    auto c = Client(own);
    for (const Player& p : players) {
        const auto r = c.Get(("/players/" + p.id + "/rank").c_str());
        const json j = r ? json::parse(r->body, nullptr, false) : json();
        const int stored = j.is_object() ? j.value("score", -1) : -1;
        if (stored < p.best.load()) ++lost;
        if (stored != p.best.load() ||
            (s.url.empty() && p.best.load() > 0 && j.value("rank", -1) != higherThan[p.best.load()] + 1))
            ++wrong;
    }
    if (s.url.empty()) server.Stop();
    if (redis) redis->Stop();

    std::printf("%s, %d clients, %zu requests in %.2f s: %.0f requests/s\n",
                s.url.empty() ? ("backend " + s.backend).c_str() : s.url.c_str(), s.clients, all.size(), seconds,
                static_cast<double>(all.size()) / seconds);
    std::printf("latency ms: min %.3f  median %.3f  p99 %.3f  max %.3f\n", all.empty() ? 0 : all.front(),
                Percentile(all, 0.5), Percentile(all, 0.99), all.empty() ? 0 : all.back());
    std::printf(
        "requests tried %lld, refused or unanswered %lld (each retried), reports acknowledged %d, "
        "given up %d, lost %d\n",
        tried.load(), refused.load(), acknowledged.load(), abandoned.load(), lost);
    std::printf("players whose score or rank is wrong: %d of %zu\n", wrong, players.size());
    return abandoned.load() == 0 && lost == 0 && wrong == 0 && killed.load() ? 0 : 1;
}
