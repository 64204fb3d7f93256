/*
 * Starts web requests and hands back an exchange that the caller polls with Done and then empties
 * with Take. For http and https, FetchExchange holds only a number; the state sits in a JavaScript
 * table under that number, filled in by the page's fetch callbacks and copied into C++ memory by
 * Take. File URLs and refused schemes are answered at once through ReadExchange. Destroying an
 * exchange drops its table entry.
 */
#include "platform/web/FetchClient.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace {

// The exchanges live on the JS side, by number, until the C++ side drops them; a dropped one is
// aborted. The body is read chunk by chunk so a cap cuts it off before it is all in memory.
// The bodies are JavaScript, which the C++ formatter would mangle.
// clang-format off
EM_JS(int, icerub_fetch_start, (const char* method, const char* url, const char* json, double deadlineMs, double cap), {
    var table = Module.icerubFetches || (Module.icerubFetches = {next: 1, live: {}});
    var id = table.next++;
    var entry = {done: false, status: 0, body: null, error: '', retryAfter: -1, why: '',
                 controller: new AbortController()};
    table.live[id] = entry;
    var init = {method: UTF8ToString(method), signal: entry.controller.signal, credentials: 'omit',
                cache: 'no-store'};
    if (init.method === 'POST') {
        // The C strings are all decoded before this function returns, so the caller's pointers
        // need to live only for the call.
        init.body = UTF8ToString(json);
        init.headers = {'Content-Type': 'application/json'};
    }
    var timer = setTimeout(function () {
        // The reason is stored before the abort, since the abort rejects the fetch and the handler
        // below prefers this text to the browser's own message.
        entry.why = 'no whole answer in time';
        entry.controller.abort();
    }, deadlineMs);
    function finish(error) {
        // Cleared only here, at the very end, so the deadline covers reading the body as well as
        // waiting for the headers.
        clearTimeout(timer);
        entry.error = error;
        entry.done = true;
    }
    fetch(UTF8ToString(url), init).then(function (reply) {
        entry.status = reply.status;
        var wait = reply.headers.get('Retry-After');
        // Only a plain count of seconds is taken, as in "120"; a Retry-After given as a date
        // leaves the -1 that means no wait was named.
        if (wait && /^[0-9]{1,9}$/.test(wait)) entry.retryAfter = Number(wait);
        var reader = reply.body.getReader();
        var chunks = [];
        var size = 0;
        function pump() {
            return reader.read().then(function (part) {
                if (part.done) {
                    var body = new Uint8Array(size);
                    var at = 0;
                    chunks.forEach(function (c) { body.set(c, at); at += c.length; });
                    entry.body = body;
                    return finish('');
                }
                size += part.value.length;
                // Checked before the chunk is kept. With a cap of 10, chunks of 6 and 4 bytes
                // pass, and one more byte ends the exchange.
                if (size > cap) {
                    entry.why = 'its answer was over ' + cap + ' bytes';
                    entry.controller.abort();
                    throw new Error(entry.why);
                }
                chunks.push(part.value);
                return pump();
            });
        }
        return pump();
    }).catch(function (e) {
        // The headers may already have set a status such as 200 before the body failed. Resetting
        // it keeps Take from reporting a cut-off answer as ok.
        entry.status = 0;
        entry.body = null;
        finish(entry.why || 'request failed (' + (e && e.message ? e.message : e) + ')');
    });
    return id;
});

// This and the accessors below look the number up unchecked, so they may run only between start
// and drop.
EM_JS(int, icerub_fetch_done, (int id), { return Module.icerubFetches.live[id].done ? 1 : 0; });
EM_JS(int, icerub_fetch_status, (int id), { return Module.icerubFetches.live[id].status; });
EM_JS(double, icerub_fetch_retry_after, (int id), { return Module.icerubFetches.live[id].retryAfter; });
EM_JS(int, icerub_fetch_body_size, (int id), {
    var body = Module.icerubFetches.live[id].body;
    return body ? body.length : 0;
});
EM_JS(void, icerub_fetch_copy_body, (int id, char* out), { HEAPU8.set(Module.icerubFetches.live[id].body, out); });
// Counts the terminating zero that stringToUTF8 writes, so the size is at least 1 even with no
// error.
EM_JS(int, icerub_fetch_error_size, (int id), { return lengthBytesUTF8(Module.icerubFetches.live[id].error) + 1; });
EM_JS(void, icerub_fetch_copy_error, (int id, char* out, int size), {
    stringToUTF8(Module.icerubFetches.live[id].error, out, size);
});
EM_JS(void, icerub_fetch_drop, (int id), {
    var entry = Module.icerubFetches.live[id];
    if (!entry.done) entry.controller.abort();
    delete Module.icerubFetches.live[id];
});
// clang-format on

class FetchExchange : public eng::WebExchange {
public:
    // The url is moved into the member first and read from there, because the error messages in
    // Take need it after the call is gone.
    explicit FetchExchange(eng::WebCall call)
        : url(std::move(call.url)),
          id(icerub_fetch_start(call.method.c_str(), url.c_str(), call.json.c_str(), call.deadlineSeconds * 1000.0,
                                static_cast<double>(call.maxBody))) {}
    ~FetchExchange() override { icerub_fetch_drop(id); }

    bool Done() const override { return icerub_fetch_done(id) != 0; }

    // Meant for after Done returns true; before that the status is still 0 and the body empty.
    eng::WebResponse Take() override {
        eng::WebResponse answer;
        answer.status = icerub_fetch_status(id);
        answer.ok = answer.status >= 200 && answer.status < 300;
        answer.body.resize(static_cast<std::size_t>(icerub_fetch_body_size(id)));
        // The copy is skipped for an empty body because a failed exchange has a null one, which
        // the JavaScript side could not copy.
        if (!answer.body.empty()) icerub_fetch_copy_body(id, answer.body.data());
        std::string error(static_cast<std::size_t>(icerub_fetch_error_size(id)), '\0');
        icerub_fetch_copy_error(id, error.data(), static_cast<int>(error.size()));
        // Cuts off the terminator: an empty error arrives as one zero byte and becomes an empty
        // string, which the test below relies on.
        error.resize(error.find('\0'));
        // A wait of 0 is a real answer and is passed on; only the negative marker leaves the field
        // unset.
        if (const double wait = icerub_fetch_retry_after(id); wait >= 0) answer.retryAfter = wait;
        if (!error.empty()) {
            answer.error = url + ": " + error;
        } else if (!answer.ok) {
            answer.error = url + ": server answered " + std::to_string(answer.status);
        }
        return answer;
    }

private:
    // Must stay declared before id: members are initialized in this order, and starting the fetch
    // reads url.
    std::string url;
    int id;
};

// A file in the page's memory is read at once; the exchange is answered before it is polled.
class ReadExchange : public eng::WebExchange {
public:
    explicit ReadExchange(eng::WebResponse answer) : answer(std::move(answer)) {}
    bool Done() const override { return true; }
    // Moves the answer out, so it can be taken once.
    eng::WebResponse Take() override { return std::move(answer); }

private:
    eng::WebResponse answer;
};

}  // namespace

namespace web {

std::unique_ptr<eng::WebExchange> FetchClient::Start(eng::WebCall call) {
    if (eng::IsFileUrl(call.url)) return std::make_unique<ReadExchange>(eng::ReadFileUrl(call.url));
    const bool http = call.url.rfind("http://", 0) == 0 || call.url.rfind("https://", 0) == 0;
    if (!http)
        return std::make_unique<ReadExchange>(
            eng::WebResponse{false, 0, {}, call.url + ": only file://, http:// and https:// URLs can be read", {}});
    return std::make_unique<FetchExchange>(std::move(call));
}

}  // namespace web
