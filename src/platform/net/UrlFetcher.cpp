#include "platform/net/UrlFetcher.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <fstream>
#include <sstream>
#include <string_view>

namespace net {

namespace {

constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view HTTP_SCHEME = "http://";

eng::WebResponse Failed(const std::string& url, const std::string& why) { return {false, {}, url + ": " + why}; }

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

eng::WebResponse ReadFile(const std::string& url) {
    const std::string path = DecodePath(std::string_view(url).substr(FILE_SCHEME.size()));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(url, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return {true, text.str(), {}};
}

#ifdef __EMSCRIPTEN__
// The browser has no sockets: its requests would go through fetch(), which this build lacks yet.
eng::WebResponse FetchHttp(const std::string& url) {
    return Failed(url, "http:// is not read in the browser build yet");
}
#else
eng::WebResponse FetchHttp(const std::string& url) {
    const std::size_t slash = url.find('/', HTTP_SCHEME.size());
    const std::string host = url.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
    httplib::Client client(host);
    client.set_connection_timeout(UrlFetcher::TIMEOUT);
    client.set_read_timeout(UrlFetcher::TIMEOUT);
    const httplib::Result answer = client.Get(path);
    if (!answer) return Failed(url, "request failed (" + httplib::to_string(answer.error()) + ")");
    if (answer->status != 200) return Failed(url, "server answered " + std::to_string(answer->status));
    return {true, answer->body, {}};
}
#endif

}  // namespace

eng::WebResponse UrlFetcher::Get(const std::string& url) {
    if (url.rfind(FILE_SCHEME, 0) == 0) return ReadFile(url);
    if (url.rfind(HTTP_SCHEME, 0) == 0) return FetchHttp(url);
    return Failed(url, "only file:// and http:// URLs can be read");
}

}  // namespace net
