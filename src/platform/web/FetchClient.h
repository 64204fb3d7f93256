#pragma once
// The browser's web client: http(s) through the page's fetch(), on the main thread and never
// blocking it (the page has no threads and no sockets); file:// from the in-memory file system.
// The page's own timer bounds each exchange, and a body over the cap is abandoned mid-stream.
// No cookie or other credential goes with a request: the leaderboard's token is in the body.
#include "engine/WebClient.h"

namespace web {

class FetchClient : public eng::WebClient {
public:
    std::unique_ptr<eng::WebExchange> Start(eng::WebCall call) override;
};

}  // namespace web
