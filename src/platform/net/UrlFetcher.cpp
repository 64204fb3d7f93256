/*
 * Runs each web call on a detached thread and hands its answer back through a Flight that the
 * thread shares with the caller's Exchange. Start counts the thread in, Run picks the file or
 * network path, and the last step of Run stores the answer and counts the thread out. While a call
 * is on the wire its Flight is listed in sending, where the watchdog looks for deadlines,
 * cancellations and closing. One mutex guards this state and one condition variable announces its
 * changes. The fetcher must outlive its exchanges, which keep a reference to it.
 */
#include "platform/net/UrlFetcher.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

// A cut that came while the client was still connecting finds no socket to shut; it is made again
// this often until the exchange has ended.
constexpr auto RECUT_EVERY = std::chrono::milliseconds(20);
// Caps the wait at 999999999 seconds; longer text counts as no Retry-After at all.
constexpr std::size_t MOST_RETRY_DIGITS = 9;

eng::WebResponse Failed(const std::string& url, const std::string& why) { return {false, 0, {}, url + ": " + why, {}}; }

// Retry-After in delay-seconds; a date or anything else is ignored (the caller's own pause holds).
std::optional<double> RetryAfter(const std::string& text) {
    // "120" gives 120.0, while "-5" and "1.5" fail the digit test and give nothing.
    if (text.empty() || text.size() > MOST_RETRY_DIGITS) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stod(text);
}

bool IsHttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// Held by shared_ptr on both sides, so the caller may drop its Exchange while the thread still
// writes here. The wire is only borrowed from Http.
struct UrlFetcher::Flight {
    HttpWire* wire = nullptr;  // while on the wire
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
    // Moves the answer out, so it is good for one call, after Done has returned true.
    eng::WebResponse Take() override {
        const std::lock_guard guard(fetcher.lock);
        return std::move(flight->answer);
    }

private:
    UrlFetcher& fetcher;
    std::shared_ptr<Flight> flight;
};

std::filesystem::path UrlFetcher::ModuleNear(const std::filesystem::path& binDir) {
    const std::filesystem::path built = binDir / MODULE_FILE;
    std::error_code ec;
    return std::filesystem::exists(built, ec) ? built : binDir.parent_path() / "lib" / "icerub" / MODULE_FILE;
}

UrlFetcher::UrlFetcher(std::filesystem::path module) : module(std::move(module)) {}

OpenWire UrlFetcher::Wires() {
    // Several exchange threads can get here at once; one opens the module and the rest wait for
    // it. A failure is remembered too, so later calls get the same problem text without another
    // try. The handle stays open because the wires' code lives in the module.
    std::call_once(opening, [this] {
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = handle ? dlsym(handle, OPEN_WIRE) : nullptr;
        if (entry) {
            openWire = reinterpret_cast<OpenWire>(entry);
        } else {
            const char* why = dlerror();
            moduleProblem =
                "the network module " + module.string() + " cannot be opened (" + (why ? why : "no entry") + ")";
        }
    });
    return openWire;
}

UrlFetcher::~UrlFetcher() {
    std::unique_lock guard(lock);
    closing = true;
    wake.notify_all();
    wake.wait(guard, [&] { return running == 0; });
    // The watchdog needs the lock to see that it may end, so joining while holding it would hang.
    guard.unlock();
    if (watchdog.joinable()) watchdog.join();
}

std::unique_ptr<eng::WebExchange> UrlFetcher::Start(eng::WebCall call) {
    auto flight = std::make_shared<Flight>();
    {
        const std::lock_guard guard(lock);
        // Counted before the thread exists, so the destructor cannot miss one that has yet to run.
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
    // Answer, finished flag and count change under one lock, so whoever sees finished also finds
    // the answer.
    const std::lock_guard guard(lock);
    flight->answer = std::move(answer);
    flight->finished = true;
    --running;
    wake.notify_all();
}

eng::WebResponse UrlFetcher::Http(Flight& flight, const eng::WebCall& call) {
    const OpenWire open = Wires();
    if (!open) return Failed(call.url, moduleProblem);
    // Passes only the scheme and host; with no slash after the host, find gives npos and substr
    // keeps the whole URL.
    const std::unique_ptr<HttpWire> wire(open(call.url.substr(0, call.url.find('/', call.url.find("//") + 2)).c_str()));
    if (!wire) return Failed(call.url, "not a URL that can be reached");
    {
        const std::lock_guard guard(lock);
        // Checked under the same lock that lists the flight: an earlier cancel is seen here, a
        // later one by the watchdog.
        if (flight.cancelled || closing) return Failed(call.url, "cut off");
        flight.wire = wire.get();
        flight.due = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(call.deadlineSeconds));
        sending.push_back(&flight);
        // The watchdog may be asleep until a later deadline, or with none, and must take this one
        // into account.
        wake.notify_all();
    }
    // Sent without the lock, or neither the watchdog nor a cancel could get in until it ended.
    WireAnswer answer = wire->Send(call);
    bool late = false;
    bool cut = false;
    {
        const std::lock_guard guard(lock);
        // Unlisted before the wire is destroyed at the end of this function, so the watchdog
        // cannot cut a dead one.
        flight.wire = nullptr;
        std::erase(sending, &flight);
        late = Clock::now() >= flight.due;
        cut = flight.cancelled || closing;
        wake.notify_all();
    }
    // A whole answer counts even if the deadline or a cancel came just as it arrived.
    if (answer.answered) {
        const bool ok = answer.status >= 200 && answer.status < 300;
        return {ok, answer.status, std::move(answer.body),
                ok ? "" : call.url + ": server answered " + std::to_string(answer.status),
                RetryAfter(answer.retryAfter)};
    }
    // A cut shows up as a plain library error, so the known reasons are tried first and the
    // library's word comes last.
    return Failed(call.url, answer.tooLarge ? "its answer was over " + std::to_string(call.maxBody) + " bytes"
                            : cut           ? std::string("cut off")
                            : late          ? std::string("no whole answer in time")
                                            : "request failed (" + answer.error + ")");
}

// Only raises the flag and wakes the watchdog, which does the cutting, so the owner does not wait
// for the exchange to end.
void UrlFetcher::Cancel(Flight& flight) {
    const std::lock_guard guard(lock);
    flight.cancelled = true;
    wake.notify_all();
}

// Cuts off every exchange past its deadline, dropped by its owner, or caught by the fetcher's end.
void UrlFetcher::Watch() {
    std::unique_lock guard(lock);
    // Closing alone does not end the loop: threads still on the wire have to be cut before the
    // count can reach zero.
    while (!(closing && running == 0)) {
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> next;
        bool cutting = false;
        for (Flight* f : sending) {
            if (f->cancelled || closing || now >= f->due) {
                f->wire->Cut();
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
