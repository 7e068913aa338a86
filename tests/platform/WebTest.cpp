/*
 * Sends JSON posts through the engine's web service to a server on this machine and checks what
 * comes back. Answers are handed over while a frame is stepped, so a test posts first and then
 * steps the app until its condition holds. The server is declared before the app in each test, so
 * the app is torn down first, while the server still exists.
 */
#include <gtest/gtest.h>

#include <chrono>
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
    // Uses the steady clock, so a change of system time cannot stretch or cut the limit. The
    // condition is tested before the limit, so an answer that arrives in the last step still
    // counts.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        // Gives the request real time between frames; without the pause the loop would race
        // through virtual frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(Web, PostReachesALoopbackServerAndTheAnswerArrivesOnTheMainThreadInAFrame) {
    LoopbackHttpServer server(200, "{\"saved\":1}");
    TestApp app;
    std::optional<WebResponse> answer;
    std::thread::id answeredOn;
    uint64_t frameBefore = app.GetEngine().FrameCount();
    app.GetEngine().GetWeb().PostJson(server.Url("/log"), "{\"line\":\"hello\"}", [&](const WebResponse& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer.has_value()); // never before a frame
    ASSERT_TRUE(StepUntil(app, [&] { return answer.has_value(); }));
    EXPECT_GT(app.GetEngine().FrameCount(), frameBefore);
    // This thread calls Step(), so equal ids show that the handler ran inside a frame.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"saved\":1}");

    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/log");
    EXPECT_EQ(received[0].body, "{\"line\":\"hello\"}");
    EXPECT_NE(received[0].headers.find("content-type: application/json"), std::string::npos);
    EXPECT_EQ(app.GetEngine().GetWeb().Pending(), 0u);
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
        // Status 0 keeps this address, where the test starts no server. Any other status starts
        // one and replaces the URL.
        std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
        if (c.status) {
            server.emplace(c.status, "{}", c.delayMs);
            url = server->Url("/");
        }
        TestApp app;
        std::optional<WebResponse> answer;
        app.GetEngine().GetWeb().PostJson(
            url, "{}", [&](const WebResponse& r) { answer = r; }, c.timeout);
        // The 10 second default is longer than the largest request timeout here, 5 seconds, so the
        // request can fail by itself first.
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
    app.GetEngine().GetWeb().PostJson(server.Url(), "{}", [&](const WebResponse&) {
        secondDone = true;
        throw std::runtime_error("handler broke");
    });
    // No frame has been stepped yet, so the owner is gone before either answer can be delivered.
    owner.reset();
    // Waits on the pending count because the first handler must not run and so cannot signal. A
    // dropped answer and a throwing handler must both still bring the count to 0.
    ASSERT_TRUE(StepUntil(app, [&] { return app.GetEngine().GetWeb().Pending() == 0; }));
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(app.LogContains("handler broke"));
}

TEST(Web, ShuttingDownWithARequestInFlightDoesNotWaitForTheServer) {
    LoopbackHttpServer server(200, "{}", 5000);
    auto start = std::chrono::steady_clock::now();
    {
        // The app is destroyed at the end of this block, with the answer due after 5 seconds and
        // the timeout after 30. Staying under 4 seconds shows that teardown waited for neither.
        TestApp app;
        app.GetEngine().GetWeb().PostJson(
            server.Url(), "{}", [](const WebResponse&) { FAIL() << "delivered"; }, 30);
        // Lets the request get under way before the app goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

} // namespace
} // namespace korvel
