#include "platform/net/UrlFetcher.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double CONNECT_SECONDS = 2.0;
constexpr double READ_SECONDS = 4.0;
// A cut that came while the client was still connecting finds no socket to shut; it is made again
// this often until the exchange has ended.
constexpr auto RECUT_EVERY = std::chrono::milliseconds(20);
constexpr std::size_t MOST_RETRY_DIGITS = 9;

eng::WebResponse Failed(const std::string& url, const std::string& why) { return {false, 0, {}, url + ": " + why, {}}; }

// Retry-After in delay-seconds; a date or anything else is ignored (the caller's own pause holds).
std::optional<double> RetryAfter(const httplib::Response& res) {
    const std::string text = res.get_header_value("Retry-After");
    if (text.empty() || text.size() > MOST_RETRY_DIGITS) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stod(text);
}

std::chrono::microseconds Micros(double seconds) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

bool IsHttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

struct UrlFetcher::Flight {
    httplib::Client* client = nullptr;  // while on the wire
    Clock::time_point due;
    bool cancelled = false;
    bool finished = false;
    eng::WebResponse answer;
};

class UrlFetcher::Exchange : public eng::WebExchange {
public:
    Exchange(UrlFetcher& fetcher, std::shared_ptr<Flight> flight) : fetcher(fetcher), flight(std::move(flight)) {}
    ~Exchange() override { fetcher.Cancel(*flight); }

    bool Done() const override {
        const std::lock_guard guard(fetcher.lock);
        return flight->finished;
    }
    eng::WebResponse Take() override {
        const std::lock_guard guard(fetcher.lock);
        return std::move(flight->answer);
    }

private:
    UrlFetcher& fetcher;
    std::shared_ptr<Flight> flight;
};

UrlFetcher::~UrlFetcher() {
    std::unique_lock guard(lock);
    closing = true;
    wake.notify_all();
    wake.wait(guard, [&] { return running == 0; });
    guard.unlock();
    if (watchdog.joinable()) watchdog.join();
}

std::unique_ptr<eng::WebExchange> UrlFetcher::Start(eng::WebCall call) {
    auto flight = std::make_shared<Flight>();
    {
        const std::lock_guard guard(lock);
        ++running;
        if (!watchdog.joinable()) watchdog = std::thread([this] { Watch(); });
    }
    std::thread([this, flight, call = std::move(call)] { Run(flight, call); }).detach();
    return std::make_unique<Exchange>(*this, std::move(flight));
}

void UrlFetcher::Run(const std::shared_ptr<Flight>& flight, const eng::WebCall& call) {
    eng::WebResponse answer;
    try {
        answer = eng::IsFileUrl(call.url) ? eng::ReadFileUrl(call.url)
                 : IsHttpUrl(call.url)    ? Http(*flight, call)
                                          : Failed(call.url, "only file://, http:// and https:// URLs can be read");
    } catch (const std::exception& e) {
        // A failure stays on its own exchange's answer instead of ending the program.
        answer = Failed(call.url, std::string("failed: ") + e.what());
    }
    const std::lock_guard guard(lock);
    flight->answer = std::move(answer);
    flight->finished = true;
    --running;
    wake.notify_all();
}

eng::WebResponse UrlFetcher::Http(Flight& flight, const eng::WebCall& call) {
    const std::size_t slash = call.url.find('/', call.url.find("//") + 2);
    httplib::Client client(call.url.substr(0, slash));
    if (!client.is_valid()) return Failed(call.url, "not a URL that can be reached");
    const std::string path = slash == std::string::npos ? "/" : call.url.substr(slash);
    client.set_connection_timeout(Micros(std::min(CONNECT_SECONDS, call.deadlineSeconds)));
    client.set_read_timeout(Micros(std::min(READ_SECONDS, call.deadlineSeconds)));
    client.set_write_timeout(Micros(std::min(READ_SECONDS, call.deadlineSeconds)));
    client.set_tcp_nodelay(true);

    httplib::Request req;
    req.method = call.method;
    req.path = path;
    if (call.method == "POST") {
        req.body = call.json;
        req.set_header("Content-Type", "application/json");
    }
    std::string body;
    bool tooLarge = false;
    req.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        tooLarge = body.size() + size > call.maxBody;
        if (!tooLarge) body.append(data, size);
        return !tooLarge;
    };
    {
        const std::lock_guard guard(lock);
        if (flight.cancelled || closing) return Failed(call.url, "cut off");
        flight.client = &client;
        flight.due = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(call.deadlineSeconds));
        sending.push_back(&flight);
        wake.notify_all();
    }
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool answered = client.send(req, res, error);
    bool late = false;
    bool cut = false;
    {
        const std::lock_guard guard(lock);
        flight.client = nullptr;
        std::erase(sending, &flight);
        late = Clock::now() >= flight.due;
        cut = flight.cancelled || closing;
        wake.notify_all();
    }
    if (answered && !tooLarge) {
        const bool ok = res.status >= 200 && res.status < 300;
        return {ok, res.status, std::move(body), ok ? "" : call.url + ": server answered " + std::to_string(res.status),
                RetryAfter(res)};
    }
    return Failed(call.url, tooLarge ? "its answer was over " + std::to_string(call.maxBody) + " bytes"
                            : cut    ? std::string("cut off")
                            : late   ? std::string("no whole answer in time")
                                     : "request failed (" + httplib::to_string(error) + ")");
}

void UrlFetcher::Cancel(Flight& flight) {
    const std::lock_guard guard(lock);
    flight.cancelled = true;
    wake.notify_all();
}

// Cuts off every exchange past its deadline, dropped by its owner, or caught by the fetcher's end.
void UrlFetcher::Watch() {
    std::unique_lock guard(lock);
    while (!(closing && running == 0)) {
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> next;
        bool cutting = false;
        for (Flight* f : sending) {
            if (f->cancelled || closing || now >= f->due) {
                f->client->stop();
                cutting = true;
            } else if (!next || f->due < *next) {
                next = f->due;
            }
        }
        if (cutting) {
            wake.wait_for(guard, RECUT_EVERY);
        } else if (next) {
            wake.wait_until(guard, *next);
        } else {
            wake.wait(guard);
        }
    }
}

}  // namespace net
