// The network module (icerub-net.so): HttpWire on cpp-httplib, certificates checked for https.
#include <httplib.h>

#include <memory>

#include "platform/net/HttpWire.h"

namespace {

// Upper bounds for one connect and for one read or write; a call with a shorter deadline lowers
// them, so a deadline of 1 second gives 1 for all three.
constexpr double CONNECT_SECONDS = 2.0;
constexpr double READ_SECONDS = 4.0;

std::chrono::microseconds Micros(double seconds) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

class HttplibWire : public net::HttpWire {
public:
    explicit HttplibWire(const std::string& base) : client(base) {}
    bool Valid() const { return client.is_valid(); }

    net::WireAnswer Send(const eng::WebCall& call) override {
        const std::size_t slash = call.url.find('/', call.url.find("//") + 2);
        client.set_connection_timeout(Micros(std::min(CONNECT_SECONDS, call.deadlineSeconds)));
        client.set_read_timeout(Micros(std::min(READ_SECONDS, call.deadlineSeconds)));
        client.set_write_timeout(Micros(std::min(READ_SECONDS, call.deadlineSeconds)));
        client.set_tcp_nodelay(true);

        net::WireAnswer answer;
        httplib::Request req;
        req.method = call.method;
        req.path = slash == std::string::npos ? "/" : call.url.substr(slash);
        if (call.method == "POST") {
            req.body = call.json;
            req.set_header("Content-Type", "application/json");
        }
        // Runs for each piece of the body as it arrives. With a cap of 10 and 8 bytes held, a
        // piece of 3 makes 11: it is not appended, and returning false ends the request.
        req.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
            answer.tooLarge = answer.body.size() + size > call.maxBody;
            if (!answer.tooLarge) answer.body.append(data, size);
            return !answer.tooLarge;
        };
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        try {
            // Any status counts as answered, a 404 too; judging it is left to the caller.
            answer.answered = client.send(req, res, error) && !answer.tooLarge;
        } catch (const std::exception& e) {
            answer.error = e.what();
            return answer;
        }
        if (!answer.answered) {
            // A body that broke off halfway must not pass for an answer.
            answer.body.clear();
            answer.error = httplib::to_string(error);
            return answer;
        }
        answer.status = res.status;
        answer.retryAfter = res.get_header_value("Retry-After");
        return answer;
    }

    // Runs on another thread while Send blocks; shutting the socket makes Send return with an
    // error.
    void Cut() override { client.stop(); }

private:
    httplib::Client client;
};

}  // namespace

// The caller owns the wire it gets and must delete it.
extern "C" __attribute__((visibility("default"))) net::HttpWire* icerub_open_wire(const char* base) {
    auto wire = std::make_unique<HttplibWire>(base);
    return wire->Valid() ? wire.release() : nullptr;
}
