#pragma once
// POSTs of JSON bodies and plain GETs. Each request runs on a worker thread with a timeout; its answer is
// handed to the callback on the main thread, in the routine phase of a later frame. A
// failure (no connection, timeout, an HTTP status outside 2xx) is an answer with ok false
// and an error text: nothing is ever thrown into the frame loop. A callback bound to an
// owner is dropped if the owner is gone by then.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Lifetime.h"

namespace korvel {

struct WebResponse {
    bool ok = false;
    long status = 0; // HTTP status, 0 when none arrived
    std::string body;
    std::string error; // why it failed
};

class Web {
public:
    using Callback = std::function<void(const WebResponse&)>;
    static constexpr double DEFAULT_TIMEOUT = 10;

    Web();
    // Stops the requests in flight and waits for their threads; their answers are dropped.
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    void PostJson(const std::string& url, const std::string& json, Callback done,
                  double timeoutSeconds = DEFAULT_TIMEOUT, Owner owner = {});
    void Get(const std::string& url, Callback done, double timeoutSeconds = DEFAULT_TIMEOUT,
             Owner owner = {});
    // Requests sent and not yet delivered.
    size_t Pending() const;

    // Engine side (main thread): runs the callbacks of finished requests.
    void Deliver();

private:
    struct Request;
    // json null: a GET.
    void Start(const std::string& url, std::optional<std::string> json, Callback done, double timeoutSeconds,
               Owner owner);
    static WebResponse Perform(const std::string& url, const std::optional<std::string>& json,
                               double timeoutSeconds, const std::atomic<bool>& stopping);

    mutable std::mutex mutex;
    std::list<std::shared_ptr<Request>> requests;
    std::atomic<bool> stopping{false};
};

} // namespace korvel
