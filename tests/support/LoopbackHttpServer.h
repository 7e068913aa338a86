#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a fixed status and
// body (optionally after a delay) and records what it received.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvel {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string headers; // raw header block, lower-cased
    std::string body;
};

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(int status = 200, std::string body = "{\"ok\":true}", int delayMs = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path = "/") const;
    std::vector<ReceivedRequest> Received() const;

    // A port on 127.0.0.1 where nothing listens (bound, then closed).
    static int UnusedPort();

private:
    void Serve();
    void Answer(int client);

    int listener = -1;
    int port = 0;
    int status;
    std::string body;
    int delayMs;
    bool stopping = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<ReceivedRequest> received;
    std::thread thread;
};

} // namespace korvel
