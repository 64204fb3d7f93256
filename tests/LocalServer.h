#pragma once
// An HTTP server on 127.0.0.1 for one test: routes are added before Start(), which picks a free
// port and serves on its own thread until the server goes out of scope.
#include <httplib.h>

#include <string>
#include <thread>

class LocalServer {
public:
    LocalServer() = default;
    ~LocalServer() {
        if (!serving.joinable()) return;
        server.stop();
        serving.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& Routes() { return server; }
    // The base URL ("http://127.0.0.1:PORT"), or empty when no port could be bound.
    std::string Start() {
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return {};
        serving = std::thread([this] { server.listen_after_bind(); });
        return "http://127.0.0.1:" + std::to_string(port);
    }

private:
    httplib::Server server;
    std::thread serving;
};
