#pragma once
// One exchange with a URL, for a routine that polls Done() once a frame (co_await WaitUntil) and
// takes the answer on the main thread, so game code never sees another thread or waits on one.
#include <memory>
#include <string>

#include "engine/WebClient.h"

namespace eng {

class WebRequest {
public:
    // Starts at once; the client must outlive the request.
    WebRequest(WebClient& client, WebCall call);
    WebRequest(WebClient& client, std::string url);
    // A request dropped mid-flight (its routine ended) is cut off at once.
    ~WebRequest() = default;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url; }
    bool Done() const;
    // The answer, once; call after Done().
    WebResponse Take();

private:
    std::string url;
    std::unique_ptr<WebExchange> exchange;
};

}  // namespace eng
