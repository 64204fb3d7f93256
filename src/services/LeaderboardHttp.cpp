/*
 * Runs blocking HTTP requests on the caller's thread while a watchdog thread enforces the overall
 * deadline. Exchange publishes its client and deadline under the lock, sends, and withdraws the
 * client again; Watch sleeps until there is a client, its deadline passes or Stop() is called, and
 * then shuts the socket, which makes the blocked send return. A reply either carries a status from
 * the server or has status 0 and a reason.
 */
#include "services/LeaderboardHttp.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CONNECT_SECONDS = 2;
constexpr double READ_SECONDS = 4.0;
// A stop that came while the client was still connecting finds no socket to shut; it is made again
// this often until the exchange has ended.
constexpr auto RESTOP_EVERY = std::chrono::milliseconds(20);
// Nine digits allow up to 999999999 seconds and keep the conversion from ever meeting a number too
// large for it.
constexpr std::size_t MOST_RETRY_DIGITS = 9;

// Retry-After in delay-seconds; a date or anything else is ignored (the caller's own pause holds).
std::optional<double> RetryAfter(const httplib::Response& res) {
    const std::string text = res.get_header_value("Retry-After");
    if (text.empty() || text.size() > MOST_RETRY_DIGITS) return std::nullopt;
    // The lambda takes unsigned char because isdigit is undefined for negative values, which a
    // plain char may hold.
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stod(text);
}

}  // namespace

LeaderboardHttp::LeaderboardHttp(std::string server) : server(std::move(server)) {
    watchdog = std::thread([this] { Watch(); });
}

LeaderboardHttp::~LeaderboardHttp() {
    // Watch leaves its loop only when stopped is set and no exchange is in flight, so without this
    // call the join would never return.
    Stop();
    watchdog.join();
}

void LeaderboardHttp::Stop() {
    const std::lock_guard guard(lock);
    stopped = true;
    // The client is a local of Exchange, which clears the pointer under this same lock before the
    // client is destroyed; the pointer is therefore valid here.
    if (inFlight) inFlight->stop();
    wake.notify_all();
}

HttpReply LeaderboardHttp::Get(const std::string& path) { return Exchange("GET", path, {}); }

HttpReply LeaderboardHttp::Post(const std::string& path, const std::string& json) {
    return Exchange("POST", path, json);
}

HttpReply LeaderboardHttp::Exchange(const std::string& method, const std::string& path, const std::string& json) {
    httplib::Client client(server);
    client.set_connection_timeout(CONNECT_SECONDS, 0);
    // A deadline shorter than READ_SECONDS also shortens each read and write: 0.5 gives timeouts
    // of 0.5 seconds.
    const auto read = std::chrono::duration<double>(std::min(READ_SECONDS, deadlineSeconds));
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read));
    client.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read));
    client.set_tcp_nodelay(true);

    HttpReply reply;
    bool tooLarge = false;
    httplib::Request req;
    req.method = method;
    req.path = path;
    if (method == "POST") {
        req.body = json;
        req.set_header("Content-Type", "application/json");
    }
    req.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        // The size is tested before appending, so the body never grows past MAX_BODY. Returning
        // false makes httplib abandon the transfer.
        tooLarge = reply.body.size() + size > MAX_BODY;
        if (!tooLarge) reply.body.append(data, size);
        return !tooLarge;
    };
    {
        const std::lock_guard guard(lock);
        // Checking and publishing under one lock leaves no gap: Stop() either finds the client or
        // prevents the request.
        if (stopped) return {0, {}, "the game is closing", {}};
        inFlight = &client;
        due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadlineSeconds));
        wake.notify_all();
    }
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool answered = client.send(req, res, error);
    bool late = false;
    bool closing = false;
    {
        const std::lock_guard guard(lock);
        inFlight = nullptr;
        late = Clock::now() >= due;
        closing = stopped;
        // Wakes the watchdog from its wait for this deadline, so it can go idle or, when stopped,
        // exit.
        wake.notify_all();
    }
    // Any complete HTTP answer counts, a 404 or 500 included; judging the status is left to the
    // caller.
    if (answered && !tooLarge) {
        reply.status = res.status;
        reply.retryAfter = RetryAfter(res);
        return reply;
    }
    reply.body.clear();
    // An oversized body also makes the send fail, so it is named first; httplib's own error is
    // used only when nothing on our side ended the exchange.
    reply.error = tooLarge  ? "its answer was over " + std::to_string(MAX_BODY) + " bytes"
                  : closing ? "the game is closing"
                  : late    ? std::string("no whole answer in time")
                            : httplib::to_string(error);
    return reply;
}

// Cuts off the exchange in flight once it is past its deadline or the game is closing.
void LeaderboardHttp::Watch() {
    std::unique_lock guard(lock);
    while (!(stopped && !inFlight)) {
        if (inFlight && (stopped || Clock::now() >= due)) {
            inFlight->stop();
            // The wait gives up the lock, which Exchange needs in order to withdraw its client.
            wake.wait_for(guard, RESTOP_EVERY);
        } else if (inFlight) {
            wake.wait_until(guard, due);
        } else {
            wake.wait(guard);
        }
    }
}
