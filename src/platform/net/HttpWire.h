#pragma once
// The sockets side of UrlFetcher. It lives in a module of its own (icerub-net.so, with cpp-httplib
// and OpenSSL) that the fetcher opens the first time the game reaches a server, so a game that
// never does starts without loading those libraries.
#include <string>

#include "engine/WebClient.h"

namespace net {

struct WireAnswer {
    bool answered = false;  // a whole answer came
    bool tooLarge = false;  // its body went over the call's cap, so it was cut off
    int status = 0;
    std::string body;
    std::string retryAfter;  // the header as sent
    std::string error;       // the library's word for what went wrong
};

class HttpWire {
public:
    virtual ~HttpWire() = default;
    // Sends the call and waits on its thread for the whole answer.
    virtual WireAnswer Send(const eng::WebCall& call) = 0;
    // From another thread: ends Send now (or as soon as it has a socket; call again until it ends).
    virtual void Cut() = 0;
};

// The module's one entry: a wire to "scheme://host[:port]", or null for a base it cannot reach.
using OpenWire = HttpWire* (*)(const char* base);
inline constexpr const char* OPEN_WIRE = "icerub_open_wire";

}  // namespace net
