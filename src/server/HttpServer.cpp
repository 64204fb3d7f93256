/*
 * Accepts connections and runs each as a Session, which is kept alive by its pending handlers:
 * each asynchronous step captures a shared pointer, and once the last ends without starting
 * another, the destructor gives the address's slot back. A session goes from ReadNext through
 * OnRead and Send back to ReadNext, or leaves through Linger or Close. Impl holds what the
 * sessions share, its two maps under one mutex. Each session runs on its own strand, and accepting
 * and stopping on another. Bind has to succeed before Serve, and Stop is what ends Serve.
 */
#include "server/HttpServer.h"

#include <utility>  // Boost 1.74's Asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t MAX_REQUESTS_PER_CONNECTION = 1000;     // then the client reconnects, which spreads load
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(50);  // out of descriptors: try again shortly
constexpr std::size_t MAX_ADDRESS_TEXT = 64;
// After refusing a request the server reads (and drops) what the client is still sending for a
// moment, so closing does not reset the connection before the client has read the refusal.
constexpr auto LINGER_TIME = std::chrono::seconds(1);
constexpr std::size_t LINGER_BYTES = 1 << 20;
constexpr unsigned HTTP_11 = 11;

// A stream that ends early, even in the middle of a request, also reports an HTTP error; the three
// codes excluded here mean the client left, so OnRead closes without an answer. Timeouts and
// socket errors belong to other categories and come out false as well.
bool IsMalformed(const beast::error_code& ec) {
    if (ec.category() != http::make_error_code(http::error::bad_field).category()) return false;
    return ec != http::error::end_of_stream && ec != http::error::partial_message && ec != http::error::short_read;
}

int StatusFor(const beast::error_code& ec) {
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) return 431;
    if (ec == http::error::body_limit) return 413;
    return 400;
}

// How long a browser may keep a preflight's yes before asking again.
constexpr const char* PREFLIGHT_SECONDS = "600";

std::string ErrorJson(const std::string& reason) {
    std::string out = "{\"error\":\"";
    for (char c : reason) out += (c == '"' || c == '\\') ? '\'' : c;  // reasons are our own plain words
    return out + "\"}";
}

}  // namespace

class Session;

struct HttpServer::Impl {
    Impl(HttpLimits limits, Handler handler, Logger log)
        : limits(std::move(limits)), handler(std::move(handler)), log(std::move(log)) {}

    void Accept();
    void OnAccept(const beast::error_code& ec, tcp::socket socket);
    bool TakeConnection(const std::string& address);
    void ReturnConnection(const std::string& address);

    const HttpLimits limits;
    // Called from several worker threads at once, though never twice at a time for one session, so
    // it has to lock whatever it shares.
    const Handler handler;
    const Logger log;
    std::atomic<bool> stopping{false};
    // Guards openByAddress and sessions. It is not recursive, so a thread holding it must not drop
    // the last pointer to a session: the destructor locks it too.
    std::mutex lock;
    std::unordered_map<std::string, int> openByAddress;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    // Declared last so they go first: the sessions still waiting inside the context are destroyed
    // with it and reach back into the members above.
    asio::io_context context;
    // Accepting and stopping take turns on one strand, so a stop never races an accept.
    asio::strand<asio::io_context::executor_type> listening = asio::make_strand(context);
    tcp::acceptor acceptor{listening};
    asio::steady_timer acceptPause{listening};
};

// One connection: reads a request under its deadline, answers it, and reads the next one, which
// may already sit in the buffer (pipelining).
class Session : public std::enable_shared_from_this<Session> {
public:
    // The buffer is capped at one full request, 8192 + 4096 = 12288 bytes with the default body
    // limit. counted is false both for the trusted proxy and for a connection over its address's
    // cap; Begin tells the two apart.
    Session(tcp::socket socket, HttpServer::Impl& server, std::string peer, bool counted)
        : server(server),
          stream(std::move(socket)),
          buffer(HttpServer::MAX_HEADER_BYTES + server.limits.maxBody),
          peer(std::move(peer)),
          counted(counted) {}
    // Only a slot that was taken is given back. ReturnConnection locks and releases the mutex
    // itself, so it has to finish before the guard below takes it.
    ~Session() {
        if (counted) server.ReturnConnection(peer);
        const std::lock_guard guard(server.lock);
        server.sessions.erase(this);
    }

    // Registered for Stop, then everything runs on the connection's own strand, Stop's call included.
    void Start() {
        {
            const std::lock_guard guard(server.lock);
            server.sessions[this] = weak_from_this();
        }
        asio::dispatch(stream.get_executor(), [self = shared_from_this()] { self->Begin(); });
    }

    beast::tcp_stream::executor_type Executor() { return stream.get_executor(); }

    // On stop, a connection waiting for its next request is closed; one mid-request is answered.
    void StopIfIdle() {
        // The cancelled read completes with an error, and its handler closes the connection. A
        // request of which some bytes were parsed goes on, and its answer then ends the connection
        // because stopping is set.
        if (state == State::Lingering || (state == State::Reading && parser && !parser->got_some())) stream.cancel();
    }

private:
    enum class State { Reading, Answering, Lingering };

    void Begin() {
        if (counted || peer == server.limits.trustedProxy) return ReadNext();
        server.log("refused a connection from " + peer + ": 429 over " +
                   std::to_string(server.limits.connectionsPerAddress) + " connections from one address");
        Send({429, ErrorJson("too many connections from this address"), 1}, false, HTTP_11);
    }

    std::chrono::seconds Deadline() const { return std::chrono::seconds(server.limits.deadlineSeconds); }

    void ReadNext() {
        if (server.stopping) return Close();
        state = State::Reading;
        // A Beast parser serves one message only, so each request needs a fresh one. The buffer
        // stays, since it may already hold the start of the next request.
        parser.emplace();
        parser->header_limit(HttpServer::MAX_HEADER_BYTES);
        parser->body_limit(server.limits.maxBody);
        // The clock starts with the read, not with the first byte, so a kept-alive connection that
        // stays silent for this long is cut as well.
        stream.expires_after(Deadline());  // one deadline for headers and body together
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(const beast::error_code& ec) {
        state = State::Answering;
        if (ec == beast::error::timeout) {
            if (parser->got_some())
                server.log("cut off " + peer + ": no whole request within " +
                           std::to_string(server.limits.deadlineSeconds) + " s");
            return;  // the stream closed itself
        }
        if (IsMalformed(ec)) return Refuse(StatusFor(ec), ec.message());
        if (ec) return Close();
        const auto& req = parser->get();
        if (static_cast<std::size_t>(std::distance(req.begin(), req.end())) > HttpServer::MAX_HEADER_FIELDS)
            return Refuse(431, "over " + std::to_string(HttpServer::MAX_HEADER_FIELDS) + " header fields");
        // With the limit at 1000, a client that keeps its connection gets 999 answers that leave
        // it open, and the 1000th closes it.
        const bool keepAlive = req.keep_alive() && ++served < MAX_REQUESTS_PER_CONNECTION;
        const std::string origin(req[http::field::origin]);
        const std::string allowed = AllowedOrigin(origin);
        if (req.method() == http::verb::options && req.count(http::field::access_control_request_method))
            return Preflight(origin, allowed, keepAlive, req.version());
        Send(server.handler(Request(req)), keepAlive, req.version(), allowed);
    }

    // What Access-Control-Allow-Origin says to this origin; empty: nothing, so the browser keeps
    // the answer from the page.
    std::string AllowedOrigin(const std::string& origin) const {
        if (origin.empty()) return {};
        const auto& allowed = server.limits.allowedOrigins;
        if (std::find(allowed.begin(), allowed.end(), origin) != allowed.end()) return origin;
        if (std::find(allowed.begin(), allowed.end(), "*") != allowed.end()) return "*";
        return {};
    }

    void Preflight(const std::string& origin, const std::string& allowed, bool keepAlive, unsigned version) {
        if (allowed.empty()) {
            server.log("refused a preflight from " + peer + " for origin " + origin.substr(0, MAX_ADDRESS_TEXT));
            return Send({403, ErrorJson("this origin may not call the server"), 0}, keepAlive, version);
        }
        Send({204, {}, 0}, keepAlive, version, allowed, true);
    }

    HttpRequest Request(const http::request<http::string_body>& req) const {
        HttpRequest r;
        r.method = std::string(req.method_string());
        const std::string_view target(req.target().data(), req.target().size());
        const auto mark = target.find('?');
        // Without a '?' mark is npos and substr takes the whole target; "/leaderboard?limit=5"
        // splits into "/leaderboard" and "limit=5".
        r.path = std::string(target.substr(0, mark));
        if (mark != std::string_view::npos) r.query = std::string(target.substr(mark + 1));
        r.body = req.body();
        r.client = peer;
        // From any other peer the header is ignored, or a client could choose the address it is
        // counted under. An absent, empty or over-long value leaves the proxy's own address.
        if (peer == server.limits.trustedProxy) {
            const auto named = req["X-Real-IP"];
            if (!named.empty() && named.size() <= MAX_ADDRESS_TEXT) r.client = std::string(named);
        }
        return r;
    }

    void Refuse(int status, const std::string& reason) {
        server.log("refused a request from " + peer + ": " + std::to_string(status) + " " + reason);
        Send({status, ErrorJson(reason), 0}, false, HTTP_11);
    }

    void Send(const HttpAnswer& a, bool keepAlive, unsigned version, const std::string& allowedOrigin = {},
              bool preflight = false) {
        // The answer is a member because async_write refers to it until the write completes.
        // Clearing it drops the fields of the previous one, which is finished by then: a session
        // never has two writes under way.
        answer = {};
        answer.result(static_cast<unsigned>(a.status));
        answer.version(version);
        if (!preflight) answer.set(http::field::content_type, "application/json");
        if (a.retryAfter > 0) answer.set(http::field::retry_after, std::to_string(a.retryAfter));
        if (!allowedOrigin.empty()) {
            answer.set(http::field::access_control_allow_origin, allowedOrigin);
            if (allowedOrigin != "*") answer.set(http::field::vary, "Origin");
        }
        if (!allowedOrigin.empty() && preflight) {
            answer.set(http::field::access_control_allow_methods, "GET, POST");
            answer.set(http::field::access_control_allow_headers, "Content-Type");
            answer.set(http::field::access_control_max_age, PREFLIGHT_SECONDS);
        } else if (!allowedOrigin.empty()) {
            // A page's script may read how long a busy server asks it to wait.
            answer.set(http::field::access_control_expose_headers, "Retry-After");
        }
        answer.body() = a.body;
        answer.keep_alive(keepAlive && !server.stopping);
        answer.prepare_payload();
        stream.expires_after(Deadline());
        http::async_write(stream, answer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->answer.keep_alive() ? self->ReadNext() : self->Linger();
        });
    }

    void Linger() {
        state = State::Lingering;
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream.expires_after(LINGER_TIME);
        Drain();
    }

    void Drain() {
        stream.async_read_some(asio::buffer(discard), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->drained += n;
            // The deadline set in Linger spans all rounds, so draining ends after one second, at
            // the client's own close, or past 1 MiB, whichever comes first.
            if (ec || self->drained > LINGER_BYTES) return self->Close();
            self->Drain();
        });
    }

    void Close() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

    HttpServer::Impl& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> answer;
    std::array<char, 4096> discard{};
    std::size_t drained = 0;
    std::size_t served = 0;
    State state = State::Answering;  // nothing to cancel before the first read
    const std::string peer;
    const bool counted;  // holds one of its address's connections
};

void HttpServer::Impl::Accept() {
    // The new socket gets a strand of its own: handlers of one connection never overlap, while
    // different connections run in parallel.
    acceptor.async_accept(asio::make_strand(context),
                          [this](beast::error_code ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void HttpServer::Impl::OnAccept(const beast::error_code& ec, tcp::socket socket) {
    if (stopping || ec == asio::error::operation_aborted) return;
    if (ec) {
        log("cannot accept a connection: " + ec.message());
        acceptPause.expires_after(ACCEPT_PAUSE);
        // Stop cancels this wait, which still calls Accept; on the closed acceptor that fails, and
        // OnAccept returns because stopping is set.
        acceptPause.async_wait([this](beast::error_code) { Accept(); });
        return;
    }
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);  // an answer goes out at once, not after a delayed ACK
    const std::string peer = socket.remote_endpoint(ignored).address().to_string();
    // The proxy takes no slot, since many clients arrive through its one address. An address over
    // its cap still gets a session, which sends the 429.
    const bool counted = peer != limits.trustedProxy && TakeConnection(peer);
    std::make_shared<Session>(std::move(socket), *this, peer, counted)->Start();
    Accept();
}

// Counts even without a cap, so each true is matched by one ReturnConnection. With a cap of 2 the
// third open connection gets false and the count stays at 2.
bool HttpServer::Impl::TakeConnection(const std::string& address) {
    const std::lock_guard guard(lock);
    int& open = openByAddress[address];
    if (limits.connectionsPerAddress > 0 && open >= limits.connectionsPerAddress) {
        if (open == 0) openByAddress.erase(address);
        return false;
    }
    ++open;
    return true;
}

void HttpServer::Impl::ReturnConnection(const std::string& address) {
    const std::lock_guard guard(lock);
    if (--openByAddress[address] <= 0) openByAddress.erase(address);
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, Logger log)
    : impl(std::make_unique<Impl>(std::move(limits), std::move(handler), std::move(log))) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port, std::string& error) {
    beast::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    const tcp::endpoint at(ip, static_cast<unsigned short>(port));
    // Each step runs only while ec is clear, so the first failure skips the rest and its message
    // is the one reported.
    if (!ec) impl->acceptor.open(at.protocol(), ec);
    if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl->acceptor.bind(at, ec);
    if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    return impl->acceptor.local_endpoint().port();
}

void HttpServer::Serve() {
    // The pending accept is the work that keeps run from returning at once, so it has to be
    // started first.
    impl->Accept();
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread runs the context too: 8 threads make 7 workers.
    // After Stop, run returns once no session has an operation left.
    for (int i = 1; i < impl->limits.threads; ++i) workers.emplace_back([this] { impl->context.run(); });
    impl->context.run();
    for (std::thread& t : workers) t.join();
}

void HttpServer::Stop() {
    asio::post(impl->listening, [server = impl.get()] {
        // Set before the sessions are visited: one that is answering sees the flag and does not
        // read on, and one already waiting in a read is reached by StopIfIdle.
        server->stopping = true;
        beast::error_code ignored;
        server->acceptor.close(ignored);
        server->acceptPause.cancel();
        // Declared outside the guard's scope: dropping the last pointer to a session runs its
        // destructor, which locks the same mutex.
        std::vector<std::shared_ptr<Session>> open;
        {
            const std::lock_guard guard(server->lock);
            for (auto& [raw, weak] : server->sessions) {
                if (auto s = weak.lock()) open.push_back(std::move(s));
            }
        }
        for (auto& s : open) asio::post(s->Executor(), [s] { s->StopIfIdle(); });
    });
}
