#include "platform/Web.h"

#include <curl/curl.h>

#include <exception>

#include "platform/LogStream.h"
#include "platform/Threads.h"

namespace korvel {

struct Web::Request {
    Callback done;
    Owner owner;
    WebResponse response;
    // Set after response is written; until then only the worker may touch response.
    std::atomic<bool> finished{false};
    std::thread worker;
};

namespace {
// What the worker's callbacks count while curl streams the answer in.
struct Transfer {
    WebResponse* response;
    bool keepBody;
    size_t maxBodyBytes;
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    std::string overLimit; // set when a cap stopped the transfer
};

// One wait of the worker's loop: how long quitting may have to wait for a request.
constexpr int POLL_STEP_MS = 50;

void InitCurlOnce() {
    static std::once_flag once;
    // curl's global setup must not run twice at once and has to come before the workers make their
    // handles.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer->response->bytesReceived += bytes;
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > Web::MAX_HEADER_BYTES) {
        transfer->overLimit = "the answer's headers are larger than " + std::to_string(Web::MAX_HEADER_BYTES) +
                              " bytes";
        return 0; // anything but `bytes` stops the transfer
    }
    (void)data; // only counted: the status is all the caller reads of the headers
    return bytes;
}

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer->response->bytesReceived += bytes;
    transfer->bodyBytes += bytes;
    if (transfer->bodyBytes > transfer->maxBodyBytes) {
        transfer->overLimit = "the answer's body is larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
        return 0;
    }
    if (transfer->keepBody) transfer->response->body.append(data, bytes);
    return bytes;
}
} // namespace

Web::Web() {
    InitCurlOnce();
}

Web::~Web() {
    // Progress sees this flag and aborts running transfers, so the joins below need not wait out
    // the full timeout.
    stopping = true;
    std::list<std::shared_ptr<Request>> all;
    {
        std::lock_guard lock(mutex);
        // Moved out so that the records live until their threads are joined; the workers hold raw
        // pointers to them.
        all.swap(requests);
    }
    for (auto& r : all)
        if (r->worker.joinable()) r->worker.join();
}

long Web::TimeoutMilliseconds(double seconds) {
    // Clamped while still a double: a huge or odd number never reaches the conversion.
    if (!(seconds == seconds)) seconds = DEFAULT_TIMEOUT;
    if (seconds < MIN_TIMEOUT) seconds = MIN_TIMEOUT;
    if (seconds > MAX_TIMEOUT) seconds = MAX_TIMEOUT;
    return static_cast<long>(seconds * 1000);
}

WebResponse Web::Perform(const std::string& url, const std::optional<std::string>& json, double timeoutSeconds,
                         size_t maxBodyBytes, const std::atomic<bool>& stopping) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl ? curl_multi_init() : nullptr;
    if (!curl || !multi) {
        if (curl) curl_easy_cleanup(curl);
        response.error = "could not start a web request";
        return response;
    }
    Transfer transfer{&response, !json.has_value(), json ? DEFAULT_MAX_BODY_BYTES : maxBodyBytes, 0, 0, {}};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = json ? curl_slist_append(nullptr, "Content-Type: application/json") : nullptr;
    long timeoutMs = TimeoutMilliseconds(timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    if (json) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(json->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json->c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // A redirected POST stays a POST rather than turning into a GET of the same body.
        curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // The total time of the exchange, redirects included: a drip never outlasts it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // A declared length over the cap is refused before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_multi_add_handle(multi, curl);

    // Driven step by step so a quit is noticed within one poll step, whatever the server does.
    CURLcode code = CURLE_OK;
    bool stopped = false;
    int running = 1;
    while (running) {
        CURLMcode step = curl_multi_perform(multi, &running);
        if (step != CURLM_OK) {
            response.error = curl_multi_strerror(step);
            break;
        }
        if (!running) break;
        if (stopping) {
            stopped = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, POLL_STEP_MS, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;

    if (stopped) {
        response.error = "stopped: the game is quitting";
    } else if (!response.error.empty()) {
        // the multi step's own failure
    } else if (!transfer.overLimit.empty()) {
        response.error = transfer.overLimit;
        response.body.clear();
    } else if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        response.ok = response.status >= 200 && response.status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
        if (code == CURLE_TOO_MANY_REDIRECTS) response.error = "too many redirects: " + response.error;
        if (code == CURLE_FILESIZE_EXCEEDED)
            response.error = "the answer's body is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        response.body.clear();
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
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
    std::lock_guard lock(mutex);
    requests.push_back(request);
    // The worker holds only what it needs; the request record stays with this object.
    Request* raw = request.get();
    if constexpr (!HAS_THREADS) {
        // No thread to wait on the network: the request fails at once, answered in the next
        // frame like any failure (a browser build brings its own fetch instead of this one).
        raw->response.error = "web requests need a worker thread, and this build has none";
        raw->finished = true;
        return;
    }
    raw->worker = std::thread([this, raw, url, json, timeoutSeconds, maxBodyBytes] {
        WebResponse response;
        try {
            response = Perform(url, json, timeoutSeconds, maxBodyBytes, stopping);
        } catch (const std::exception& e) {
            response.ok = false;
            response.error = e.what();
        }
        raw->response = std::move(response);
        raw->finished = true;
    });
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
        if (request->worker.joinable()) request->worker.join();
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
