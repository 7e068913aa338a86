/*
 * Runs the engine's web client against HTTP servers on the loopback address and checks what a
 * handler is given, on which thread, and what happens when things go wrong. A typical test starts
 * a server, then an app, sends a request whose handler copies the response into a local, and steps
 * frames until that local is filled, since answers are delivered in frames. Where a test has both,
 * the server is declared before the app, so the app and its client are torn down while the server
 * still stands. Assertions on the recorded requests and on the log then show the server's side and
 * the reported error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

#include "platform/Web.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

// Frames on the virtual clock take no real time, but the request does: step frames until
// the answer is in, with a real-time limit.
bool StepUntil(TestApp& app, const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is asked before the limit, so one that already holds returns true without
    // stepping a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        // The pause gives the worker and server threads real time to run; at 2 ms a turn, the
        // default 10 s allows at most about 5000 frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(Web, PostReachesALoopbackServerAndTheAnswerArrivesOnTheMainThreadInAFrame) {
    LoopbackHttpServer server(200, "{\"saved\":1}");
    TestApp app;
    std::optional<WebResponse> answer;
    std::thread::id answeredOn;
    // Taken before the request, so the later comparison proves that at least one frame passed
    // before delivery.
    uint64_t frameBefore = app.GetEngine().FrameCount();
    app.GetEngine().GetWeb().PostJson(server.Url("/log"), "{\"line\":\"hello\"}", [&](const WebResponse& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer.has_value()); // never before a frame
    // Fatal on purpose: the lines below dereference the optional.
    ASSERT_TRUE(StepUntil(app, [&] { return answer.has_value(); }));
    EXPECT_GT(app.GetEngine().FrameCount(), frameBefore);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->status, 200);
    // Nothing reads what a POST's answer says: it is counted and dropped.
    EXPECT_EQ(answer->body, "");
    EXPECT_GT(answer->bytesReceived, 0u);

    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/log");
    EXPECT_EQ(received[0].body, "{\"line\":\"hello\"}");
    // The search is case-sensitive, so it counts on the header name being lower case in the
    // recorded text.
    EXPECT_NE(received[0].headers.find("content-type: application/json"), std::string::npos);
    EXPECT_EQ(app.GetEngine().GetWeb().Pending(), 0u);
}

// The counterpart of the POST test: the same kind of JSON answer, but here the handler must get
// the body unchanged.
TEST(Web, AGetKeepsItsAnswerBody) {
    LoopbackHttpServer server(200, "{\"value\":1}");
    TestApp app;
    std::optional<WebResponse> answer;
    app.GetEngine().GetWeb().Get(server.Url("/config"), [&](const WebResponse& r) { answer = r; });
    ASSERT_TRUE(StepUntil(app, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->body, "{\"value\":1}");
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "GET");
}

// Converting a double that does not fit into an integer is undefined in C++, so 1e300 has to be
// cut to the maximum while it is still a double. NaN compares false with both bounds and would
// slip through a plain comparison, which is why it has its own expected value, the default.
TEST(Web, ConfiguredTimeoutsAreClampedBeforeTheyAreConverted) {
    const struct {
        double seconds;
        long expected;
    } cases[] = {
        {0.3, 300},
        {1e300, static_cast<long>(Web::MAX_TIMEOUT * 1000)},
        {std::numeric_limits<double>::infinity(), static_cast<long>(Web::MAX_TIMEOUT * 1000)},
        {-5, static_cast<long>(Web::MIN_TIMEOUT * 1000)},
        {0, static_cast<long>(Web::MIN_TIMEOUT * 1000)},
        {std::numeric_limits<double>::quiet_NaN(), static_cast<long>(Web::DEFAULT_TIMEOUT * 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Web::TimeoutMilliseconds(c.seconds), c.expected);
    }
}

// Servers that misbehave on purpose. Each request must fail with a clear, logged error while
// the frames go on, and the client must never take in much more than its caps.
TEST(Web, AHostileServerCannotMakeARequestHoldMoreThanItsCaps) {
    const std::string kilobyte(1024, 'x');
    // Passed to Get as its body cap, 65,536 bytes; the POST case passes none and is held to the
    // client's default.
    const size_t getCap = 64 * 1024;
    struct Case {
        const char* what;
        bool post;
        double timeout;
        LoopbackHttpServer::Reply reply;
        // An empty string is found in any error, so such a case asks only that there is some error
        // text.
        const char* errorPart;
        size_t mostBytes; // what the client may take in at most
    };
    const Case cases[] = {
        {"a 1 GB body to a GET", false, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // The announced length is far over the cap, and this case's bound is the bare cap:
             // taking in even one byte more than 65,536 fails.
             if (!out.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n")) return;
             while (out.Send(kilobyte)) {
             }
         },
         "larger than", getCap},
        {"a 1 GB body with no length to a POST", true, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // Without a length the body lasts until the connection closes, so the client can
             // learn its size only by counting what arrives.
             if (!out.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
             for (int i = 0; i < 1024 * 1024 && out.Send(kilobyte); ++i) {
             }
         },
         "larger than", Web::DEFAULT_MAX_BODY_BYTES + 64 * 1024},
        {"an endless chunked body", false, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             if (!out.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
             // 400 is hexadecimal for the 1024 bytes of each chunk. The zero-sized chunk that
             // would end the body is never sent.
             while (out.Send("400\r\n" + kilobyte + "\r\n")) {
             }
         },
         "larger than", getCap + 64 * 1024},
        {"a drip of one byte at a time", false, 0.5,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // At one byte every 20 ms the 1000 bytes would need about 20 s. Data keeps trickling
             // in, so a limit on silence alone would not fire; the 0.5 s must cover the whole
             // request.
             if (!out.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
             while (out.Send("x") && out.Wait(20)) {
             }
         },
         "timed out", getCap},
        {"a redirect loop", false, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // The relative address leads back to this same server, which gives the same reply to
             // every request.
             out.Send("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
         },
         "too many redirects", getCap},
        {"2 MB of header lines", false, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // The blank line that ends the headers is never sent. Each line is 7 + 1024 + 2 =
             // 1033 bytes, so 2048 of them make about 2.1 MB.
             if (!out.Send("HTTP/1.1 200 OK\r\n")) return;
             for (int i = 0; i < 2048 && out.Send("X-Pad: " + kilobyte + "\r\n"); ++i) {
             }
         },
         "headers are larger", Web::MAX_HEADER_BYTES + 2 * 1024},
        {"one header line of 2 MB", false, 10,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             // The line is never finished, so the cap has to hold inside a single header and not
             // just between lines.
             if (!out.Send("HTTP/1.1 200 OK\r\nX-Pad: ")) return;
             for (int i = 0; i < 2048 && out.Send(kilobyte); ++i) {
             }
         },
         "", Web::MAX_HEADER_BYTES},
        {"a server that never answers", false, 0.5,
         [&](const ReceivedRequest&, LoopbackReply& out) {
             while (out.Wait(50)) {
             }
         },
         "timed out", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server and app for each case, so the recorded requests and log lines belong to
        // this case alone.
        LoopbackHttpServer server(c.reply);
        TestApp app;
        std::optional<WebResponse> answer;
        auto take = [&](const WebResponse& r) { answer = r; };
        if (c.post)
            app.GetEngine().GetWeb().PostJson(server.Url("/log"), "{}", take, c.timeout);
        else
            app.GetEngine().GetWeb().Get(server.Url("/config"), take, c.timeout, {}, getCap);
        uint64_t frameBefore = app.GetEngine().FrameCount();
        // The 30 s outlast the longest request timeout in the table, 10 s, so a request can fail
        // by its own limit before the test gives up.
        ASSERT_TRUE(StepUntil(app, [&] { return answer.has_value(); }, 30));
        // Delivered in a frame, never inside the call. How many frames the worker takes is
        // its thread's business: a quick refusal may well be there by the first.
        EXPECT_GT(app.GetEngine().FrameCount(), frameBefore);
        EXPECT_FALSE(answer->ok);
        EXPECT_FALSE(answer->error.empty());
        EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << answer->error;
        // What had arrived before the failure is not passed on as if it were an answer.
        EXPECT_TRUE(answer->body.empty());
        EXPECT_LE(answer->bytesReceived, c.mostBytes);
        EXPECT_TRUE(app.LogContains("Web request failed"));
        if (std::string(c.what) == "a redirect loop") {
            // The first request plus each redirect that was followed: the one that goes over the
            // limit is not sent.
            EXPECT_EQ(server.Received().size(), static_cast<size_t>(Web::MAX_REDIRECTS + 1));
        }
    }
}

TEST(Web, QuittingStopsARequestStillStreamingAnEndlessAnswer) {
    const std::string kilobyte(1024, 'x');
    // Written on the server's thread and read on this one, hence atomic. It is declared before the
    // server so that it outlives the handler that refers to it.
    std::atomic<bool> clientGone{false};
    LoopbackHttpServer server([&](const ReceivedRequest&, LoopbackReply& out) {
        if (!out.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        // A slow stream that would last far longer than any test, until the client hangs up.
        while (out.Send("400\r\n" + kilobyte + "\r\n"))
            if (!out.Wait(10)) return;
        // Reached only through a failed Send. A Wait that returns false leaves by the return above
        // and does not count as the client hanging up.
        clientGone = true;
    });
    {
        TestApp app;
        // Neither limit can end this request first: at 1 KB every 10 ms the 1 GB cap is hours
        // away, and the timeout is 100 s. What stops it has to be the app's destruction.
        app.GetEngine().GetWeb().Get(
            server.Url(), [](const WebResponse&) { FAIL() << "delivered"; }, 100, {}, 1u << 30);
        // More than 10 KB sent means the request is in the middle of its body, not still
        // connecting.
        ASSERT_TRUE(StepUntil(app, [&] { return server.BytesSent() > 10 * 1024; }));
    }
    // Destroying the app came back although the answer never ends, and the client hung up.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!clientGone && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(clientGone);
}

TEST(Web, FailuresAreReportedAsAnswersNeverThrown) {
    struct Case {
        const char* what;
        int status;
        int delayMs;
        double timeout;
        const char* errorPart;
    };
    const Case cases[] = {
        {"refused connection", 0, 0, 5, ""},
        {"server error", 500, 0, 5, "HTTP status 500"},
        {"timeout", 200, 3000, 0.3, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<LoopbackHttpServer> server;
        // The address for the case with status 0, where no server is started and the connection is
        // refused; the other cases replace it.
        std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
        if (c.status) {
            server.emplace(c.status, "{}", c.delayMs);
            url = server->Url("/");
        }
        TestApp app;
        std::optional<WebResponse> answer;
        app.GetEngine().GetWeb().PostJson(
            url, "{}", [&](const WebResponse& r) { answer = r; }, c.timeout);
        ASSERT_TRUE(StepUntil(app, [&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->ok);
        EXPECT_FALSE(answer->error.empty());
        EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << answer->error;
        EXPECT_TRUE(app.LogContains("Web request failed"));
    }
}

TEST(Web, AnAnswerForAGoneOwnerIsDroppedAndAThrowingHandlerIsLogged) {
    LoopbackHttpServer server;
    TestApp app;
    auto owner = std::make_unique<Lifetime>();
    bool delivered = false;
    bool secondDone = false;
    app.GetEngine().GetWeb().PostJson(
        server.Url(), "{}", [&](const WebResponse&) { delivered = true; }, 5, *owner);
    // The flag is set before the throw, so the test can tell a handler that ran and threw from one
    // that was never called.
    app.GetEngine().GetWeb().PostJson(server.Url(), "{}", [&](const WebResponse&) {
        secondDone = true;
        throw std::runtime_error("handler broke");
    });
    // The owner goes before any frame is stepped, so its answer cannot have been delivered yet.
    owner.reset();
    // Waits on the pending count because a dropped answer runs no handler that could set a flag.
    ASSERT_TRUE(StepUntil(app, [&] { return app.GetEngine().GetWeb().Pending() == 0; }));
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(app.LogContains("handler broke"));
}

TEST(Web, ShuttingDownWithARequestInFlightDoesNotWaitForTheServer) {
    // A shutdown that waited would take the request's whole 30 s; one that does not takes a
    // moment, which a sanitizer build on a busy machine may stretch to seconds.
    LoopbackHttpServer server(200, "{}", 60'000);
    auto start = std::chrono::steady_clock::now();
    {
        TestApp app;
        app.GetEngine().GetWeb().PostJson(
            server.Url(), "{}", [](const WebResponse&) { FAIL() << "delivered"; }, 30);
        // Real time without a frame lets the request get under way, while nothing can be
        // delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

} // namespace
} // namespace korvel
