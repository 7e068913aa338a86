#pragma once
// POSTs of JSON bodies and plain GETs. Each request runs on a worker thread with a timeout; its answer is
// handed to the callback on the main thread, in the routine phase of a later frame. A
// failure (no connection, timeout, an HTTP status outside 2xx, an answer over its size limit,
// too many redirects) is an answer with ok false and an error text: nothing is ever thrown
// into the frame loop. A callback bound to an owner is dropped if the owner is gone by then.
//
// Whatever a server sends, a request holds at most its caps: the answer is streamed against
// a byte limit for the headers and one for the body (a POST's answer body is counted and
// dropped, nothing reads it), the whole exchange has one time limit, and redirects are
// followed a few times over http(s) only. Quitting stops the requests still out within a
// fraction of a second.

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
    // Header and body bytes taken from the server, kept or not: never far above the caps.
    size_t bytesReceived = 0;
};

class Web {
public:
    using Callback = std::function<void(const WebResponse&)>;
    static constexpr double DEFAULT_TIMEOUT = 10;
    // A configured timeout is held inside these bounds (a non-number takes the default).
    static constexpr double MIN_TIMEOUT = 0.05;
    static constexpr double MAX_TIMEOUT = 120;
    static constexpr size_t MAX_HEADER_BYTES = 64 * 1024;
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 1024 * 1024;
    static constexpr long MAX_REDIRECTS = 5;

    Web();
    // Stops the requests in flight and waits for their threads (each notices within one
    // poll step); their answers are dropped.
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    void PostJson(const std::string& url, const std::string& json, Callback done,
                  double timeoutSeconds = DEFAULT_TIMEOUT, Owner owner = {});
    // An answer body longer than maxBodyBytes fails the request without being read further.
    void Get(const std::string& url, Callback done, double timeoutSeconds = DEFAULT_TIMEOUT,
             Owner owner = {}, size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES);
    // Requests sent and not yet delivered.
    size_t Pending() const;

    // Engine side (main thread): runs the callbacks of finished requests.
    void Deliver();

    // The timeout a request really gets, in whole milliseconds.
    static long TimeoutMilliseconds(double seconds);

private:
    struct Request;
    // json null: a GET.
    void Start(const std::string& url, std::optional<std::string> json, Callback done, double timeoutSeconds,
               Owner owner, size_t maxBodyBytes);
    static WebResponse Perform(const std::string& url, const std::optional<std::string>& json,
                               double timeoutSeconds, size_t maxBodyBytes, const std::atomic<bool>& stopping);

    mutable std::mutex mutex;
    std::list<std::shared_ptr<Request>> requests;
    std::atomic<bool> stopping{false};
};

} // namespace korvel
