#pragma once
// Reads file:// URLs from disk and fetches http:// URLs with a plain GET. Anything else (https, a
// scheme it does not know) is answered with an error that names the URL, never guessed at.
#include <chrono>

#include "engine/WebClient.h"

namespace net {

class UrlFetcher : public eng::WebClient {
public:
    // A stalled server must not keep a routine (and the scene that owns it) waiting for ever.
    static constexpr std::chrono::seconds TIMEOUT{5};

    eng::WebResponse Get(const std::string& url) override;
};

}  // namespace net
