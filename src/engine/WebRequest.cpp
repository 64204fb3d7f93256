#include "engine/WebRequest.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace eng {

namespace {

constexpr std::string_view FILE_SCHEME = "file://";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A file URL carries its path percent-encoded ("my%20game"); a '%' not followed by two hex digits
// is taken as it stands.
std::string DecodePath(std::string_view encoded) {
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // The size check keeps both digits inside the text. For "%20" high is 2 and low is 0, so 2
        // * 16 + 0 = 32, a space.
        const int high = encoded[i] == '%' && i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
        if (low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

}  // namespace

WebCall Get(std::string url) {
    WebCall call;
    call.url = std::move(url);
    return call;
}

bool IsFileUrl(const std::string& url) { return url.rfind(FILE_SCHEME, 0) == 0; }

WebResponse ReadFileUrl(const std::string& url) {
    // Call this only when IsFileUrl holds: substr throws on a URL shorter than the scheme.
    const std::string path = DecodePath(std::string_view(url).substr(FILE_SCHEME.size()));
    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, 0, {}, url + ": cannot open the file", {}};
    std::ostringstream text;
    text << in.rdbuf();
    return {true, 200, text.str(), {}, {}};
}

// The member url is declared before exchange, so it is copied before call is moved away.
WebRequest::WebRequest(WebClient& client, WebCall call) : url(call.url), exchange(client.Start(std::move(call))) {}

WebRequest::WebRequest(WebClient& client, std::string urlToGet) : WebRequest(client, Get(std::move(urlToGet))) {}

// Stays true after Take(), so a routine still polling does not wait for ever.
bool WebRequest::Done() const { return !exchange || exchange->Done(); }

WebResponse WebRequest::Take() {
    if (!exchange) return {false, 0, {}, "the answer of " + url + " was already taken", {}};
    WebResponse answer = exchange->Take();
    exchange.reset();
    return answer;
}

}  // namespace eng
