#pragma once
// The transport behind WebRequest, supplied by a backend (sockets on the desktop, fetch() in the
// browser). Every exchange is bounded as a whole: a server that drips its answer, holds the
// connection silent or sends a body without end is cut off at the deadline or the size cap, so
// nothing that waits on an answer waits for ever.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace eng {

struct WebCall {
    static constexpr double DEADLINE_SECONDS = 8.0;
    static constexpr std::size_t MAX_BODY = std::size_t{1} << 20;

    std::string method = "GET";  // GET or POST
    std::string url;
    std::string json;                           // the body of a POST, sent as application/json
    double deadlineSeconds = DEADLINE_SECONDS;  // the whole exchange, connecting included
    std::size_t maxBody = MAX_BODY;
};

struct WebResponse {
    bool ok = false;  // a whole answer with a 2xx status
    int status = 0;   // 0: no whole answer arrived
    std::string body;
    std::string error;                 // why it is not ok, naming the URL
    std::optional<double> retryAfter;  // seconds the server asked us to wait (Retry-After)
};

// One exchange under way. Dropping it cuts the exchange off at once.
class WebExchange {
public:
    virtual ~WebExchange() = default;
    // Never blocks; true once the answer is in (or the exchange failed).
    virtual bool Done() const = 0;
    // The answer, once; call after Done().
    virtual WebResponse Take() = 0;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts at once; the client must outlive the exchange.
    virtual std::unique_ptr<WebExchange> Start(WebCall call) = 0;
};

WebCall Get(std::string url);

// The reading of file:// URLs both transports share: the path percent-decoded, the answer whole.
WebResponse ReadFileUrl(const std::string& url);
bool IsFileUrl(const std::string& url);

}  // namespace eng
