/*
 * Accepts loopback connections on one background thread, reads one request from each, records it
 * and answers it, either with the fixed status and body or through the test's own reply.
 * Connections are served one after another, so a slow reply holds up the next client. The mutex
 * guards the stop flag, the custom reply and the recorded requests. Polls with a short timeout and
 * a condition variable let the destructor interrupt idle accepts, delays and custom replies before
 * it joins the thread.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace korvel {

namespace {
// The caller owns the returned descriptor. Port 0 lets the kernel pick a free port, which
// getsockname then reads back into `port`.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(int status, std::string body, int delayMs)
    : status(status), body(std::move(body)), delayMs(delayMs) {
    listener = BindLoopback(port);
    ::listen(listener, 16);
    thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : LoopbackHttpServer(200, "", 0) {
    // Set before the first request can arrive: the serving thread reads it under the lock.
    std::lock_guard lock(mutex);
    this->reply = std::move(reply);
}

// Partial writes are normal: if 4 of 10 bytes are taken, the loop goes round with the other 6. The
// 50 ms poll brings it back to the stop flag even when the client reads nothing.
bool LoopbackReply::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd p{client, POLLOUT, 0};
        int ready = ::poll(&p, 1, 50);
        {
            std::lock_guard lock(server.mutex);
            if (server.stopping) return false;
        }
        if (ready < 0 || (p.revents & (POLLERR | POLLHUP))) return false;
        if (ready == 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;
        server.bytesSent += static_cast<size_t>(n);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool LoopbackReply::Wait(int ms) {
    std::unique_lock lock(server.mutex);
    // wait_for returns the predicate's value, so true means stopping, hence the negation. The
    // mutex is released during the wait.
    return !server.wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return server.stopping; });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Changed under the lock so that a waiter that has just tested the flag cannot miss the
        // notification.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    ::shutdown(listener, SHUT_RDWR);
    // Joined before the listener is closed, since Serve still polls that descriptor.
    thread.join();
    ::close(listener);
}

int LoopbackHttpServer::UnusedPort() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);
    return port;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<ReceivedRequest> LoopbackHttpServer::Received() const {
    std::lock_guard lock(mutex);
    return received;
}

void LoopbackHttpServer::Serve() {
    while (true) {
        pollfd p{listener, POLLIN, 0};
        int ready = ::poll(&p, 1, 50);
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        if (ready <= 0) continue;
        int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Answer(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    while (true) {
        // With the blank line found at 60 and a 5-byte body, reading ends at 60 + 4 + 5 = 69
        // bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
        // The whole buffer is searched, so a terminator split between two reads is still found.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, headerEnd);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            size_t at = head.find("content-length:");
            // 15 is the length of "content-length:"; stoul skips the space after it and stops at
            // the line's end.
            if (at != std::string::npos) contentLength = std::stoul(head.substr(at + 15));
        }
    }
    ReceivedRequest request;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    request.method = requestLine.substr(0, sp1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving 2 characters from 4: "/a".
    request.path = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    request.headers = head.substr(lineEnd + 2);
    std::transform(request.headers.begin(), request.headers.end(), request.headers.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    request.body = data.substr(headerEnd + 4, contentLength);
    Reply custom;
    {
        std::lock_guard lock(mutex);
        // Copied so that the reply runs without the lock, which Send and Wait take themselves.
        custom = reply;
    }
    if (custom) {
        {
            std::lock_guard lock(mutex);
            received.push_back(request);
        }
        LoopbackReply stream(*this, client);
        custom(request, stream);
        return;
    }
    {
        std::unique_lock lock(mutex);
        received.push_back(request);
        // Recorded before the delay, so Received() shows the request while its answer is pending.
        // A stop during the delay ends the exchange unanswered.
        if (delayMs > 0 &&
            wake.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopping; }))
            return;
    }
    std::string reply =
        "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: application/json\r\n" +
        "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

} // namespace korvel
