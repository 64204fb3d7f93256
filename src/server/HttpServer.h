#pragma once
// A strict HTTP/1.1 front for the leaderboard (Boost.Beast over Asio): every request must arrive
// whole, headers and body, within one deadline however slowly its bytes come; a malformed request
// (a bad Content-Length, two of them, a header line without a colon) is answered 400, headers
// over their limit 431 and a body announced over its limit 413 as soon as the headers end, each
// followed by closing the connection. Requests pipelined on one connection are answered in order.
// Connections wait on the network without a thread, so a crowd of slow clients holds no worker.
// A browser's preflight (OPTIONS with Access-Control-Request-Method) is answered here, 204 for an
// allowed origin and 403 for any other, and never reaches the handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HttpRequest {
    std::string method;
    std::string path;   // the target before any '?'
    std::string query;  // after the '?', undecoded
    std::string body;
    std::string client;  // the peer's address, or the one a trusted proxy names in X-Real-IP
};

struct HttpAnswer {
    int status = 200;
    std::string body;  // JSON
    int retryAfter = 0;
};

struct HttpLimits {
    int deadlineSeconds = 5;        // for a whole request, from its first byte (or the previous answer)
    int threads = 8;                // run the handlers; waiting connections need none
    int connectionsPerAddress = 0;  // open connections one address may hold; 0: no cap
    std::size_t maxBody = 4096;
    std::string trustedProxy;  // a peer whose X-Real-IP names the client; empty: none
    // Web pages (origins, "http://host:port") whose scripts may call the server; "*" lets any
    // page. Browsers are told so through CORS, never with credentials: the token travels in the
    // body, not in a cookie.
    std::vector<std::string> allowedOrigins;
};

class HttpServer {
public:
    static constexpr std::size_t MAX_HEADER_BYTES = 8192;
    static constexpr std::size_t MAX_HEADER_FIELDS = 64;

    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    using Logger = std::function<void(const std::string&)>;

    HttpServer(HttpLimits limits, Handler handler, Logger log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port now listened on (the one picked for 0), or -1 with `error` set.
    int Bind(const std::string& address, int port, std::string& error);
    // Serves on the calling thread and the workers until Stop, then returns once the requests in
    // hand are answered.
    void Serve();
    // Safe from any thread (a signal waiter).
    void Stop();

    struct Impl;  // the Asio side, kept out of this header

private:
    std::unique_ptr<Impl> impl;
};
