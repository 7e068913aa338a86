#pragma once
// The whole app (a KorvelApp, built as `main` builds it) headless on the virtual clock
// (fixed 1/60 s frames) in a temporary data folder that is removed at the end, with the log
// captured. A scene builder runs once the app stands (its layers, the game root with its
// save loading, and the interface when asked for):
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

#include "app/KorvelApp.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/LogStream.h"
#include "platform/Screenshot.h"
#include "support/TempFolder.h"

namespace korvel {

class Node;
class Renderer;

struct TestAppOptions {
    EngineOptions engine;        // virtual clock by default; the data folder is set here
    std::optional<DateTime> now; // the local clock starts here (like "--now")
    bool consoleEcho = false;    // also print log lines to stderr
    // The app's game root; off for a test that builds its own.
    bool gameController = true;
    // Makes the game services to sign in with; none: the desktop folder slot.
    std::function<std::unique_ptr<IGameServicesPlatform>()> gameServices;
    // A data folder to use instead of a fresh temporary one (kept afterwards), so that one
    // test can start the app again on what the last run left.
    std::string dataFolder;
    // The synthesised sound set (silent: no audio device is opened).
    bool sounds = false;
    // The start-up host (the loading dialog and the first screen); none: the headless one.
    std::function<std::unique_ptr<IStartupHost>()> startupHost;
    // Replaces the app configuration (its build number, for example).
    std::optional<GameInfo> info;
    // Puts fakes in place of the player services' null objects.
    std::function<void(PlayerServices&)> services;
    // The interface's options (dialogs join the app's list) and the device's set-up
    // before anything is built on it.
    InterfaceOptions interface;
    std::function<void(Device&)> device;
    // The game's interface as the app builds it (screens, bar, dialogs, loading dialog).
    bool gameInterface = false;
    // The interface language instead of the device's (like "--locale").
    std::string locale;
    // The consent dialog of the first start, as the app shows it; off: consent counts as
    // given, so a test of something else starts straight on the home screen.
    bool askConsent = false;
    // The advertising switch instead of the configuration's (like "--ads"), and the SDK
    // its driver talks to (none: the house adverts).
    std::optional<bool> ads;
    std::function<std::unique_ptr<IAdsSdk>()> adsSdk;
};

class TestApp {
public:
    using SceneBuilder = std::function<void(TestApp&)>;

    explicit TestApp(SceneBuilder buildScene = {}, TestAppOptions options = {});
    virtual ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    KorvelApp& App() { return *app; }
    // How many times the app's root was built afresh after it asked for a reload (a frame
    // that ends with the request builds the new root on the same data folder).
    int Reloads() const { return reloads; }
    Engine& GetEngine() { return app->GetEngine(); }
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
    // Steps frames until done() holds (checked before each frame) or limitSeconds of
    // virtual time pass. Only for what frames bring about: a virtual second takes no real
    // time, so a thread's answer may come after any number of them.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10);
    // Steps frames, with a short real pause between them, until done() holds or
    // realSeconds of real time pass: for the result of real work on another thread (a web
    // request, a hint search), however busy the machine.
    bool RunUntilWorkDone(const std::function<bool()>& done, double realSeconds = 60);

    // Draws the current frame with the headless renderer, 1080 pixels wide in the screen's
    // shape (1080 x 1920 for the default screen), and writes it as a PNG. False (logged)
    // when the frame cannot be drawn or written.
    bool Screenshot(const std::string& file);
    // The same frame as pixels (empty when it cannot be drawn).
    korvel::Screenshot Capture();

    // Log lines captured since the start (or the last ClearLog), any thread.
    std::vector<LogMessage> Log() const;
    std::vector<std::string> LogLines() const;
    bool LogContains(std::string_view text) const;
    void ClearLog();

private:
    std::unique_ptr<KorvelApp> MakeApp();
    // One frame, and the new root when the old one asked for it.
    void StepOne();

    TempFolder temp;
    TestAppOptions options;
    int reloads = 0;
    std::string dataFolder;
    std::unique_ptr<KorvelApp> app;
    std::unique_ptr<Renderer> renderer; // made on the first screenshot
    mutable std::mutex logMutex;
    std::vector<LogMessage> captured;
    int logToken = 0;
    bool setClock = false;
};

} // namespace korvel
