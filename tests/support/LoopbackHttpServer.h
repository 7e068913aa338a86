#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a fixed status and
// body (optionally after a delay), or through a test's own reply that may misbehave (endless
// bodies, drips, silence), and records what it received.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvel {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string headers; // raw header block, lower-cased
    std::string body;
};

class LoopbackHttpServer;

// The server's end of one exchange, handed to a custom reply.
class LoopbackReply {
public:
    LoopbackReply(LoopbackHttpServer& server, int client) : server(server), client(client) {}
    // False once the client has gone or the server is stopping.
    bool Send(std::string_view bytes);
    // Sleeps; false when the server is stopping.
    bool Wait(int ms);

private:
    LoopbackHttpServer& server;
    int client;
};

class LoopbackHttpServer {
public:
    using Reply = std::function<void(const ReceivedRequest&, LoopbackReply&)>;

    explicit LoopbackHttpServer(int status = 200, std::string body = "{\"ok\":true}", int delayMs = 0);
    explicit LoopbackHttpServer(Reply reply);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path = "/") const;
    std::vector<ReceivedRequest> Received() const;
    // Bytes written to clients so far.
    size_t BytesSent() const { return bytesSent; }

    // A port on 127.0.0.1 where nothing listens (bound, then closed).
    static int UnusedPort();

private:
    friend class LoopbackReply;
    void Serve();
    void Answer(int client);

    int listener = -1;
    int port = 0;
    int status;
    std::string body;
    int delayMs;
    Reply reply;
    std::atomic<size_t> bytesSent{0};
    bool stopping = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<ReceivedRequest> received;
    std::thread thread;
};

} // namespace korvel
