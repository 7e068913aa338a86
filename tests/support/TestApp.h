#pragma once
// The engine headless on the virtual clock (fixed 1/60 s frames) in a temporary data
// folder that is removed at the end, with the log captured. A scene builder (the hook the
// app plugs into) runs once the engine stands:
//
//   TestApp app([](TestApp& a) { BuildMyScene(a.Root()); });
//   ASSERT_TRUE(app.Tap("MainScene/buttonNew"));
//   app.Advance(0.5);
//   EXPECT_TRUE(app.RunUntil([&] { return app.Find("PlayScene"); }, 5));

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/LogStream.h"
#include "support/TempFolder.h"

namespace korvel {

class Node;

struct TestAppOptions {
    EngineOptions engine;        // virtual clock by default; the data folder is set here
    std::optional<DateTime> now; // the local clock starts here (like "--now")
    bool consoleEcho = false;    // also print log lines to stderr
};

class TestApp {
public:
    using SceneBuilder = std::function<void(TestApp&)>;

    explicit TestApp(SceneBuilder buildScene = {}, TestAppOptions options = {});
    virtual ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    Engine& GetEngine() { return *engine; }
    Node& Root();
    Node* Find(std::string_view path) const;
    const std::string& DataFolder() const { return dataFolder; }

    // Press and release on the centre of the node at PATH, then one frame. False when
    // there is no such node or it is not active in the tree.
    bool Tap(std::string_view path);
    // The back key, then one frame.
    void Back();
    // Frames covering the given seconds of unscaled time.
    void Advance(double seconds);
    void Step(int frames = 1);
    // Steps frames until done() holds (checked before each frame) or limitSeconds pass.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10);

    // Log lines captured since the start (or the last ClearLog), any thread.
    std::vector<LogMessage> Log() const;
    std::vector<std::string> LogLines() const;
    bool LogContains(std::string_view text) const;
    void ClearLog();

private:
    TempFolder temp;
    std::string dataFolder;
    std::unique_ptr<Engine> engine;
    mutable std::mutex logMutex;
    std::vector<LogMessage> captured;
    int logToken = 0;
    bool setClock = false;
};

} // namespace korvel
