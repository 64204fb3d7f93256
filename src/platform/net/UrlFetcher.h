#pragma once
// The desktop's web client: file:// URLs from disk, http:// and https:// (certificates checked)
// through the network module (HttpWire.h), opened at the first such URL. Each exchange runs on a
// thread of its own; one watchdog thread cuts off an exchange past its deadline or dropped by its
// owner (per-read timeouts restart at every byte, so they alone would wait for ever). Dropping an
// exchange never waits for its thread; the fetcher's own end waits for them all.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/WebClient.h"
#include "platform/net/HttpWire.h"

namespace net {

class UrlFetcher : public eng::WebClient {
public:
    static constexpr const char* MODULE_FILE = "icerub-net.so";
    // Where the module is for a program in `binDir`: beside it in the build tree, in
    // <prefix>/lib/icerub when installed.
    static std::filesystem::path ModuleNear(const std::filesystem::path& binDir);

    explicit UrlFetcher(std::filesystem::path module);
    ~UrlFetcher() override;
    UrlFetcher(const UrlFetcher&) = delete;
    UrlFetcher& operator=(const UrlFetcher&) = delete;

    std::unique_ptr<eng::WebExchange> Start(eng::WebCall call) override;

    struct Flight;  // one exchange's shared state

private:
    class Exchange;

    void Run(const std::shared_ptr<Flight>& flight, const eng::WebCall& call);
    // The module's entry, opened once; null with `moduleProblem` set when it cannot be.
    OpenWire Wires();
    eng::WebResponse Http(Flight& flight, const eng::WebCall& call);
    void Cancel(Flight& flight);
    void Watch();

    const std::filesystem::path module;
    std::once_flag opening;
    OpenWire openWire = nullptr;
    std::string moduleProblem;

    std::mutex lock;  // guards everything below and every Flight
    std::condition_variable wake;
    std::vector<Flight*> sending;  // exchanges on the wire now
    int running = 0;               // exchange threads not yet ended
    bool closing = false;
    std::thread watchdog;
};

}  // namespace net
