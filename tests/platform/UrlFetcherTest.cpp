// The URL reader behind web requests: file URLs from disk (percent-encoded paths included), http
// from a loopback server, and a clear error for everything it cannot read.
#include "platform/net/UrlFetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "TempFolder.h"
#include "engine/WebRequest.h"

namespace {

TEST(UrlFetcher, ReadsFileAndHttpUrlsAndNamesWhatItCannot) {
    TempFolder temp;
    temp.Write("two words/texts.json", "{\"items\": []}");
    LocalServer server;
    server.Routes().Get("/texts.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("served", "text/plain");
    });
    const std::string base = server.Start();
    ASSERT_FALSE(base.empty());
    const std::string folder = temp.Path().string();
    const struct {
        std::string url;
        bool ok;
        std::string bodyOrError;
    } cases[] = {
        {"file://" + folder + "/two%20words/texts.json", true, "{\"items\": []}"},
        {"file://" + folder + "/two words/texts.json", true, "{\"items\": []}"},
        {"file://" + folder + "/two%2words/texts.json", false, "cannot open the file"},
        {base + "/texts.json", true, "served"},
        {base + "/other.json", false, "server answered 404"},
        {"https://127.0.0.1/texts.json", false, "only file:// and http://"},
        {"jar:file:///x", false, "only file:// and http://"},
    };
    net::UrlFetcher urls;
    for (const auto& c : cases) {
        const eng::WebResponse answer = urls.Get(c.url);
        EXPECT_EQ(answer.ok, c.ok) << c.url;
        const std::string& text = c.ok ? answer.body : answer.error;
        EXPECT_NE(text.find(c.bodyOrError), std::string::npos) << c.url << ": " << text;
        if (!c.ok) {
            EXPECT_NE(answer.error.find(c.url), std::string::npos) << "the error names the URL";
        }
    }
}

// The request runs on its own thread: Done() turns true without the caller doing the work.
TEST(UrlFetcher, RequestAnswersOnceFromAWorker) {
    TempFolder temp;
    temp.Write("a.txt", "hello");
    net::UrlFetcher urls;
    eng::WebRequest request(urls, "file://" + (temp / "a.txt").string());
    for (int i = 0; i < 500 && !request.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Take().body, "hello");
    EXPECT_FALSE(request.Take().ok) << "a second take has nothing left";
}

}  // namespace
