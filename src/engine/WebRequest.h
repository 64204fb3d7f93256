#pragma once
// One GET of a URL, run on a worker thread so the frame never waits on a disk or a network. The
// routine that asked polls Done() once a frame (co_await WaitUntil) and takes the answer on the main
// thread, so game code never sees another thread.
#include <future>
#include <string>

#include "engine/WebClient.h"

namespace eng {

class WebRequest {
public:
    // Starts at once; the client must outlive the request.
    WebRequest(WebClient& client, std::string url);
    // Waits for the worker: a request dropped mid-flight (its routine ended) costs at most the
    // client's timeout, never a thread left writing into a freed frame.
    ~WebRequest() = default;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url; }
    bool Done() const;
    // The answer, once; call after Done().
    WebResponse Take();

private:
    std::string url;
    std::future<WebResponse> result;
};

}  // namespace eng
