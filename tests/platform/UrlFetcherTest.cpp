// The desktop's web client: file URLs from disk (percent-encoded paths included), GET and POST
// over http from a loopback server, statuses passed on, a clear error naming the URL for
// everything it cannot read, and every exchange bounded by its deadline and its size cap.
#include "platform/net/UrlFetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "TempFolder.h"
#include "engine/WebRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

// The defaults are the engine's own limits. Tests pass a shorter deadline or a smaller cap to
// reach those limits quickly.
eng::WebCall Call(std::string url, double deadline = eng::WebCall::DEADLINE_SECONDS,
                  std::size_t cap = eng::WebCall::MAX_BODY) {
    eng::WebCall call = eng::Get(std::move(url));
    call.deadlineSeconds = deadline;
    call.maxBody = cap;
    return call;
}

// Polls up to 1000 times with 5 ms between, so a request that never finishes fails the test after
// about five seconds instead of hanging the suite. That wait has to stay longer than the deadlines
// the tests expect to see expire.
eng::WebResponse Answer(eng::WebClient& web, eng::WebCall call) {
    eng::WebRequest request(web, std::move(call));
    for (int i = 0; i < 1000 && !request.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(request.Done()) << request.Url();
    return request.Take();
}

TEST(UrlFetcher, ReadsFileAndHttpUrlsAndNamesWhatItCannot) {
    TempFolder temp;
    temp.Write("two words/texts.json", "{\"items\": []}");
    LocalServer server;
    server.Routes().Get("/texts.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("served", "text/plain");
    });
    // Sends back the content type along with the body, so one string shows both that the JSON
    // arrived and how it was labelled. The 201 shows that a success other than 200 is passed on as
    // it is.
    server.Routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.get_header_value("Content-Type") + " " + req.body, "text/plain");
    });
    server.Routes().Get("/busy", [](const httplib::Request&, httplib::Response& res) {
        res.status = 429;
        res.set_header("Retry-After", "7");
        res.set_content("{}", "application/json");
    });
    const std::string base = server.Start();
    ASSERT_FALSE(base.empty());
    const std::string folder = temp.Path().string();
    // A file that was read reports 200 like a served one, and status 0 means no server answered.
    // The "%2w" path has a broken escape: it must end as a file that cannot be opened, not as some
    // other path.
    const struct {
        std::string method;
        std::string url;
        bool ok;
        int status;
        std::string bodyOrError;
    } cases[] = {
        {"GET", "file://" + folder + "/two%20words/texts.json", true, 200, "{\"items\": []}"},
        {"GET", "file://" + folder + "/two words/texts.json", true, 200, "{\"items\": []}"},
        {"GET", "file://" + folder + "/two%2words/texts.json", false, 0, "cannot open the file"},
        {"GET", base + "/texts.json", true, 200, "served"},
        {"POST", base + "/echo", true, 201, "application/json {\"a\":1}"},
        {"GET", base + "/other.json", false, 404, "server answered 404"},
        {"GET", base + "/busy", false, 429, "{}"},
        {"GET", "jar:file:///x", false, 0, "only file://, http:// and https://"},
    };
    net::UrlFetcher urls{ICERUB_NET_MODULE};
    for (const auto& c : cases) {
        eng::WebCall call = Call(c.url);
        call.method = c.method;
        // The JSON is set on the GET cases as well, where it has no bearing on the expected
        // answers.
        call.json = "{\"a\":1}";
        const eng::WebResponse answer = Answer(urls, call);
        EXPECT_EQ(answer.ok, c.ok) << c.url;
        EXPECT_EQ(answer.status, c.status) << c.url;
        // Successes and the 429 are checked by their body, since a server's refusal can carry
        // content the caller wants. The 404 and the cases with status 0 are checked by the error
        // text.
        const std::string& text = c.ok || (c.status != 404 && c.status != 0) ? answer.body : answer.error;
        EXPECT_NE(text.find(c.bodyOrError), std::string::npos) << c.url << ": " << text;
        if (!c.ok) {
            EXPECT_NE(answer.error.find(c.url), std::string::npos) << "the error names the URL";
        }
    }
    // The header's text "7" comes out as a number of seconds.
    EXPECT_EQ(Answer(urls, Call(base + "/busy")).retryAfter, 7.0);
}

// A server that holds its answer, or sends more than the cap, is cut off; dropping a request in
// flight neither waits for it nor leaves its thread writing into the dropped request.
TEST(UrlFetcher, ExchangesEndAtTheirDeadlineTheirCapOrTheirDrop) {
    LocalServer server;
    server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // One second is the yardstick for the checks below: longer than the 0.3 s deadline, and as
        // long as a dropped request would take if its destructor waited for the answer.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        res.set_content("late", "text/plain");
    });
    server.Routes().Get("/large", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    const std::string base = server.Start();
    ASSERT_FALSE(base.empty());
    net::UrlFetcher urls{ICERUB_NET_MODULE};

    auto asked = Clock::now();
    const eng::WebResponse late = Answer(urls, Call(base + "/slow", 0.3));
    // The limit is generous so that a loaded machine does not fail it. Status 0 and the "in time"
    // error are what prove the deadline ended the exchange.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 2.0);
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(late.error.find("in time"), std::string::npos) << late.error;

    // The body is 5000 bytes against a cap of 4096. An answer over the cap is refused as a whole:
    // no status and no cut-off body that could pass for a complete one.
    const eng::WebResponse large = Answer(urls, Call(base + "/large", eng::WebCall::DEADLINE_SECONDS, 4096));
    EXPECT_EQ(large.status, 0);
    EXPECT_TRUE(large.body.empty());
    EXPECT_NE(large.error.find("over 4096 bytes"), std::string::npos) << large.error;
    EXPECT_TRUE(Answer(urls, Call(base + "/large", eng::WebCall::DEADLINE_SECONDS, 5000)).ok)
        << "the cap itself is allowed";

    // The clock restarts here because the exchanges above have used up time. The request is
    // destroyed right after it is made, without being polled.
    asked = Clock::now();
    { eng::WebRequest dropped(urls, Call(base + "/slow")); }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 1.0);
}

// Without its network module the game still reads files, and a server URL says what is missing.
TEST(UrlFetcher, AMissingNetworkModuleIsNamedAndFilesStillRead) {
    TempFolder temp;
    temp.Write("a.txt", "hello");
    // Naming a module that does not exist is no error yet. It shows up in the answer to the first
    // URL that needs the network.
    net::UrlFetcher urls{temp / "no-such-module.so"};
    EXPECT_EQ(Answer(urls, Call("file://" + (temp / "a.txt").string())).body, "hello");
    // The expected error is about the module and not about a refused connection, so it does not
    // matter whether anything listens on this port.
    const eng::WebResponse answer = Answer(urls, Call("http://127.0.0.1:1/x"));
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("no-such-module.so cannot be opened"), std::string::npos) << answer.error;
}

}  // namespace
