/*
 * Sends HTTP requests with libcurl, one thread per request. Start files a Request in the list and
 * starts its worker, which runs Perform, stores the response and sets finished last. Deliver later
 * takes finished requests out, joins their threads and runs the callbacks. The mutex guards the
 * list, while the atomic finished flag hands the response from the worker to the main thread. The
 * stopping flag lets the destructor cut running transfers short.
 */
#include "platform/Web.h"

#include <curl/curl.h>

#include <exception>

#include "platform/LogStream.h"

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
void InitCurlOnce() {
    static std::once_flag once;
    // curl's global setup must not run twice at once and has to come before the workers make their
    // handles.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // curl takes a different count as a write error and stops the transfer.
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: the engine is shutting down.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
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

WebResponse Web::Perform(const std::string& url, const std::optional<std::string>& json,
                         double timeoutSeconds, const std::atomic<bool>& stopping) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a web request";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = json ? curl_slist_append(nullptr, "Content-Type: application/json") : nullptr;
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    // curl reads 0 as no timeout at all, so 0.0004 s, which truncates to 0 ms, becomes 1 ms.
    if (timeoutMs <= 0) timeoutMs = 1;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (json) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(json->size()));
        // curl keeps only the pointer, so json has to outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json->c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress is not called unless this is switched to 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        // Redirects are not followed, so a 301 counts as a failure too; the body is kept either
        // way.
        response.ok = response.status >= 200 && response.status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    } else {
        // errorText stays empty when curl gave no detail; the general text for the code is used
        // then.
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void Web::PostJson(const std::string& url, const std::string& json, Callback done, double timeoutSeconds,
                   Owner owner) {
    Start(url, json, std::move(done), timeoutSeconds, std::move(owner));
}

void Web::Get(const std::string& url, Callback done, double timeoutSeconds, Owner owner) {
    Start(url, std::nullopt, std::move(done), timeoutSeconds, std::move(owner));
}

void Web::Start(const std::string& url, std::optional<std::string> json, Callback done, double timeoutSeconds,
                Owner owner) {
    auto request = std::make_shared<Request>();
    request->done = std::move(done);
    request->owner = std::move(owner);
    // Held until worker is assigned: the thread may finish at once, and Deliver must not join it
    // before that.
    std::lock_guard lock(mutex);
    requests.push_back(request);
    // The worker holds only what it needs; the request record stays with this object.
    Request* raw = request.get();
    raw->worker = std::thread([this, raw, url, json, timeoutSeconds] {
        WebResponse response;
        try {
            response = Perform(url, json, timeoutSeconds, stopping);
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
    // Callbacks run without the lock, since one that sends another request takes the mutex again
    // in Start.
    for (auto& request : ready) {
        request->worker.join();
        // Logged even when the owner is gone and the callback is dropped.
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
