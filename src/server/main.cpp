// icerub-leaderboard: the leaderboard server.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "server/LeaderboardServer.h"
#include "server/RedisScoreStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteScoreStore.h"
#include "server/TokenSigner.h"

namespace {

// Returns the exit status, so a failed start can report and leave main in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "icerub-leaderboard: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) return Fail(error);
    if (options.help) {
        std::fputs(ServerOptions::Usage().c_str(), stdout);
        return 0;
    }
    // Blocked before any thread starts, so only the waiter below ever sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the server

    // The key comes before the store, so a refused key file ends the start before a database is
    // opened or created.
    std::optional<TokenSigner> signer = TokenSigner::FromKeyFile(options.KeyFile(), error);
    if (!signer) return Fail(error);

    // Declared before the server, which is given a reference to it, so the store is destroyed
    // after the server.
    std::unique_ptr<ScoreStore> store;
    std::string backend;
    if (options.redis.empty()) {
        auto sqlite = std::make_unique<SqliteScoreStore>(options.db);
        // Problem() is asked on the concrete type, before ownership passes to the interface
        // pointer.
        if (!sqlite->Problem().empty()) return Fail(sqlite->Problem());
        store = std::move(sqlite);
        backend = "sqlite " + options.db;
    } else {
        auto redis = std::make_unique<RedisScoreStore>(options.redis, options.timeoutSeconds);
        if (!redis->Problem().empty()) return Fail(redis->Problem());
        store = std::move(redis);
        backend = "redis " + options.redis;
    }

    LeaderboardServer server(options, *store, *signer);
    std::thread waiter([&] {
        int signal = 0;
        // sigwait takes the blocked signal on an ordinary thread, so Stop() is free of the limits
        // on signal handlers.
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool ok = server.Run(backend);
    if (!ok) {
        pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter, which has nothing left to stop
    }
    // The waiter refers to server and stopSignals, so it must end before they go. It ends only
    // once a signal arrives, so a true result from Run has to mean that one came.
    waiter.join();
    return ok ? 0 : 1;
}
