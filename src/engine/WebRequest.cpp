#include "engine/WebRequest.h"

#include <chrono>
#include <utility>

namespace eng {

WebRequest::WebRequest(WebClient& client, std::string urlToGet) : url(std::move(urlToGet)) {
    result = std::async(std::launch::async, [&client, u = url] {
        try {
            return client.Get(u);
        } catch (const std::exception& e) {
            // A failure stays on its own thread's answer instead of ending the program.
            return WebResponse{false, {}, "fetching " + u + " failed: " + e.what()};
        }
    });
}

bool WebRequest::Done() const {
    return !result.valid() || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

WebResponse WebRequest::Take() {
    if (!result.valid()) return {false, {}, "the answer of " + url + " was already taken"};
    return result.get();
}

}  // namespace eng
