// The web requests of the browser build: the browser's fetch (XMLHttpRequest under emscripten's
// fetch API) in place of the desktop's curl worker threads. The browser calls back between
// frames; the answer waits in its request record until the frame's Deliver() hands it over,
// exactly as the desktop's finished workers do. The browser itself caps redirects and
// refuses schemes other than http(s); the body cap is checked as the answer streams in and
// once more at its end.

#include "platform/Web.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <exception>

#include "platform/LogStream.h"

namespace korvel {

namespace {
// What the browser's callbacks fill in: the part of a request record they see.
struct Transfer {
    WebResponse response;
    std::atomic<bool> finished{false};
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBodyBytes = Web::DEFAULT_MAX_BODY_BYTES;
    bool keepBody = true;
};
} // namespace

struct Web::Request : Transfer {
    Callback done;
    Owner owner;
    std::string body; // the POST's body, alive while the browser sends it
};

namespace {

Transfer* RequestOf(emscripten_fetch_t* fetch) {
    return static_cast<Transfer*>(fetch->userData);
}

void Finish(emscripten_fetch_t* fetch, bool transferred) {
    Transfer* request = RequestOf(fetch);
    // No record: the requests were dropped, and closing this fetch (which aborts it and calls
    // here) is under way already.
    if (!request) return;
    WebResponse& response = request->response;
    response.status = fetch->status;
    response.bytesReceived = static_cast<size_t>(fetch->numBytes);
    if (response.error.empty()) {
        if (!transferred && fetch->status == 0) {
            response.error = "the request failed (no answer, a refused address or a timeout)";
        } else if (fetch->numBytes > request->maxBodyBytes) {
            response.error = "the answer's body is larger than " + std::to_string(request->maxBodyBytes) + " bytes";
        } else if (fetch->status >= 200 && fetch->status < 300) {
            response.ok = true;
            if (request->keepBody && fetch->data)
                response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        } else {
            response.error = "HTTP status " + std::to_string(fetch->status);
        }
    }
    request->fetch = nullptr;
    request->finished = true;
    emscripten_fetch_close(fetch);
}

void Succeeded(emscripten_fetch_t* fetch) {
    Finish(fetch, true);
}

void Failed(emscripten_fetch_t* fetch) {
    Finish(fetch, false);
}

// A declared or streamed length over the cap stops the transfer at once.
void Progressed(emscripten_fetch_t* fetch) {
    Transfer* request = RequestOf(fetch);
    if (!request || !request->response.error.empty()) return;
    uint64_t seen = fetch->totalBytes > fetch->dataOffset + fetch->numBytes ? fetch->totalBytes
                                                                            : fetch->dataOffset + fetch->numBytes;
    if (seen > request->maxBodyBytes) {
        request->response.error =
            "the answer's body is larger than " + std::to_string(request->maxBodyBytes) + " bytes";
        request->response.body.clear();
        // The error set here wins when the browser reports the transfer's end.
    }
}

} // namespace

Web::Web() = default;

Web::~Web() {
    stopping = true;
    std::list<std::shared_ptr<Request>> all;
    {
        std::lock_guard lock(mutex);
        all.swap(requests);
    }
    for (auto& r : all)
        if (r->fetch) {
            r->fetch->userData = nullptr; // the browser's late callbacks find no record
            emscripten_fetch_close(r->fetch);
            r->fetch = nullptr;
        }
}

long Web::TimeoutMilliseconds(double seconds) {
    if (!(seconds == seconds)) seconds = DEFAULT_TIMEOUT;
    if (seconds < MIN_TIMEOUT) seconds = MIN_TIMEOUT;
    if (seconds > MAX_TIMEOUT) seconds = MAX_TIMEOUT;
    return static_cast<long>(seconds * 1000);
}

WebResponse Web::Perform(const std::string&, const std::optional<std::string>&, double, size_t,
                         const std::atomic<bool>&) {
    // The browser has no blocking request on the page's thread: Start() is the only way in.
    WebResponse response;
    response.error = "a blocking web request is not available in the browser";
    return response;
}

void Web::PostJson(const std::string& url, const std::string& json, Callback done, double timeoutSeconds,
                   Owner owner) {
    Start(url, json, std::move(done), timeoutSeconds, std::move(owner), DEFAULT_MAX_BODY_BYTES);
}

void Web::Get(const std::string& url, Callback done, double timeoutSeconds, Owner owner, size_t maxBodyBytes) {
    Start(url, std::nullopt, std::move(done), timeoutSeconds, std::move(owner), maxBodyBytes);
}

void Web::Start(const std::string& url, std::optional<std::string> json, Callback done, double timeoutSeconds,
                Owner owner, size_t maxBodyBytes) {
    auto request = std::make_shared<Request>();
    request->done = std::move(done);
    request->owner = std::move(owner);
    request->maxBodyBytes = json ? DEFAULT_MAX_BODY_BYTES : maxBodyBytes;
    request->keepBody = !json.has_value(); // nothing reads a POST's answer
    {
        std::lock_guard lock(mutex);
        requests.push_back(request);
    }
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || stopping) {
        request->response.error = web ? "stopped: the game is quitting" : "only http(s) addresses are fetched";
        request->finished = true;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, json ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(TimeoutMilliseconds(timeoutSeconds));
    attr.onsuccess = Succeeded;
    attr.onerror = Failed;
    attr.onprogress = Progressed;
    attr.userData = static_cast<Transfer*>(request.get());
    static const char* const jsonHeaders[] = {"Content-Type", "application/json", nullptr};
    if (json) {
        request->body = std::move(*json);
        attr.requestHeaders = jsonHeaders;
        attr.requestData = request->body.data();
        attr.requestDataSize = request->body.size();
    }
    request->fetch = emscripten_fetch(&attr, url.c_str());
    if (!request->fetch && !request->finished) {
        request->response.error = "could not start a web request";
        request->finished = true;
    }
}

size_t Web::Pending() const {
    std::lock_guard lock(mutex);
    return requests.size();
}

void Web::Deliver() {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::lock_guard lock(mutex);
        for (auto it = requests.begin(); it != requests.end();) {
            if ((*it)->finished) {
                ready.push_back(*it);
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& request : ready) {
        if (!request->response.ok)
            LogStream::Write(LogType::Warning, "Web request failed: " + request->response.error);
        if (!request->done || request->owner.Expired()) continue;
        try {
            request->done(request->response);
        } catch (const std::exception& e) {
            LogStream::Write(LogType::Exception, std::string("Web answer handler failed: ") + e.what());
        } catch (...) {
            LogStream::Write(LogType::Exception, "Web answer handler failed with an unknown exception");
        }
    }
}

} // namespace korvel
