#pragma once
// The transport behind WebRequest, supplied by a backend: Get blocks until the whole body is in or
// the request failed, and may be called from any thread.
#include <string>

namespace eng {

struct WebResponse {
    bool ok = false;
    std::string body;
    std::string error;  // why there is no body, naming the URL
};

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual WebResponse Get(const std::string& url) = 0;
};

}  // namespace eng
