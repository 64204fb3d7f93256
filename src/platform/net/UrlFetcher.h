#pragma once
// The desktop's web client: file:// URLs from disk, http:// and https:// (certificates checked)
// with cpp-httplib. Each exchange runs on a thread of its own; one watchdog thread cuts off an
// exchange past its deadline or dropped by its owner (per-read timeouts restart at every byte, so
// they alone would wait for ever). Dropping an exchange never waits for its thread; the fetcher's
// own end waits for them all.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/WebClient.h"

namespace net {

class UrlFetcher : public eng::WebClient {
public:
    UrlFetcher() = default;
    ~UrlFetcher() override;
    UrlFetcher(const UrlFetcher&) = delete;
    UrlFetcher& operator=(const UrlFetcher&) = delete;

    std::unique_ptr<eng::WebExchange> Start(eng::WebCall call) override;

    struct Flight;  // one exchange's shared state

private:
    class Exchange;

    void Run(const std::shared_ptr<Flight>& flight, const eng::WebCall& call);
    eng::WebResponse Http(Flight& flight, const eng::WebCall& call);
    void Cancel(Flight& flight);
    void Watch();

    std::mutex lock;  // guards everything below and every Flight
    std::condition_variable wake;
    std::vector<Flight*> sending;  // exchanges on the wire now
    int running = 0;               // exchange threads not yet ended
    bool closing = false;
    std::thread watchdog;
};

}  // namespace net
