#pragma once
// The leaderboard server and a redis-server as child processes on 127.0.0.1, each stopped (and
// waited for) when its owner goes, so no test leaves a process behind.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// A port nobody listens on right now, as the kernel hands them out.
inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return ntohs(a.sin_port);
}

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(SIGKILL); }

    // Output and errors go to the two files.
    bool Start(const std::vector<std::string>& args, const std::filesystem::path& out,
               const std::filesystem::path& err) {
        pid = ::fork();
        if (pid == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
            ::dup2(e, 2);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid > 0;
    }
    // Sends the signal and waits for the exit; the exit status, or -1 when there was no process.
    int Stop(int signal = SIGTERM) {
        if (pid <= 0) return -1;
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = -1;
};

// Waits up to `seconds` for `ready`, checking every 10 ms.
template <class F>
bool WaitFor(F ready, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ready();
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LeaderboardProcess {
public:
    LeaderboardProcess(std::filesystem::path folder) : folder(std::move(folder)) {}

    // Starts the server on a free port with these extra options; the port, or 0 when it failed.
    // The climb rule is off unless `extra` names it, so a test may report any level at once.
    int Start(std::vector<std::string> extra = {}) {
        // The key is named too: with Redis its default lies in the working folder, which every
        // server a test run starts would share (and race to create).
        std::vector<std::string> args = {ICERUB_SERVER_EXE,
                                         "--level-seconds",
                                         "0",
                                         "--port",
                                         "0",
                                         "--db",
                                         (folder / "scores.sqlite3").string(),
                                         "--key",
                                         (folder / "scores.sqlite3.key").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::filesystem::remove(folder / "server.out");  // a port left by an earlier run must not be read
        if (!process.Start(args, folder / "server.out", folder / "server.err")) return 0;
        port = 0;
        WaitFor([&] {
            const std::string out = ReadFile(folder / "server.out");
            const auto at = out.find("127.0.0.1:");
            if (at != std::string::npos) port = std::atoi(out.c_str() + at + 10);
            return port > 0 || !process.Running();
        });
        return port;
    }
    int Stop(int signal = SIGTERM) { return process.Stop(signal); }
    std::string Log() const { return ReadFile(folder / "server.err"); }
    // The server logs a refusal after it has answered, so a test that reads the log right after
    // the answer waits a moment for the line.
    bool LogShows(const std::string& fragment) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Log().find(fragment) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    std::string Output() const { return ReadFile(folder / "server.out"); }
    int Port() const { return port; }

private:
    std::filesystem::path folder;
    ChildProcess process;
    int port = 0;
};

class RedisProcess {
public:
    static bool Available() { return std::filesystem::exists(REDIS_SERVER); }

    explicit RedisProcess(std::filesystem::path folder) : folder(std::move(folder)) {}
    // Keeps its data in an append-only file in the folder, so a restart on the same port finds it.
    bool Start(int onPort = 0) {
        port = onPort ? onPort : FreePort();
        const std::vector<std::string> args = {REDIS_SERVER,   "--bind", "127.0.0.1",    "--port", std::to_string(port),
                                               "--save",       "",       "--appendonly", "yes",    "--dir",
                                               folder.string()};
        std::filesystem::remove(folder / "redis.out");
        if (!process.Start(args, folder / "redis.out", folder / "redis.err")) return false;
        return WaitFor(
            [&] { return ReadFile(folder / "redis.out").find("Ready to accept connections") != std::string::npos; });
    }
    void Stop() { process.Stop(SIGTERM); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }

private:
    static constexpr const char* REDIS_SERVER = "/usr/bin/redis-server";
    std::filesystem::path folder;
    ChildProcess process;
    int port = 0;
};
