/*
 * Builds the whole application for a test, runs it frame by frame and takes it down again. The
 * constructor hooks up log capture and the clock before MakeApp, so start-up is already captured
 * and dated; MakeApp serves both the first build and a rebuild. Tap, Back, Advance and the two
 * waiting loops move time through StepOne, which is where a requested reload swaps the app.
 * Captured lines are shared with logging threads under a mutex.
 */
#include "support/TestApp.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "services/NullConsent.h"

namespace korvel {

// temp and options are declared before dataFolder in the class, so both are ready when it is
// chosen; reordering those members would read them unbuilt.
TestApp::TestApp(SceneBuilder buildScene, TestAppOptions given)
    : options(std::move(given)), dataFolder(options.dataFolder.empty() ? temp.File("data") : options.dataFolder) {
    LogStream::SetConsoleEcho(options.consoleEcho);
    logToken = LogStream::Subscribe([this](const LogMessage& m) {
        std::lock_guard lock(logMutex);
        captured.push_back(m);
    });
    if (options.now) {
        Clock::Set(*options.now);
        setClock = true;
    }
    app = MakeApp();
    if (buildScene) buildScene(*this);
}

std::unique_ptr<KorvelApp> TestApp::MakeApp() {
    KorvelAppSetup setup;
    setup.engine = options.engine;
    // Set after the caller's engine options are copied, so they can't bring back real time or
    // another folder.
    setup.engine.virtualClock = true;
    setup.engine.dataFolder = dataFolder;
    setup.gameController = options.gameController;
    if (options.gameServices) setup.gameServices = options.gameServices();
    if (options.services) options.services(setup.services);
    setup.interface = options.interface;
    setup.device = options.device;
    setup.gameInterface = options.gameInterface;
    setup.sounds = options.sounds;
    if (options.startupHost) setup.startupHost = options.startupHost();
    setup.info = options.info;
    setup.locale = options.locale;
    setup.advertiseIsOn = options.ads;
    setup.adsSdk = options.adsSdk;
    // Runs after the services callback, so a consent fake installed there is kept.
    if (!options.askConsent && !setup.services.consent) setup.services.consent = std::make_unique<NullConsent>();
    return std::make_unique<KorvelApp>(std::move(setup));
}

void TestApp::StepOne() {
    app->GetEngine().Step();
    if (!app->ReloadRequested()) return;
    // The old app goes first, so two never share the data folder. Engine and Node references taken
    // earlier dangle from here on and must be fetched again.
    app.reset();
    app = MakeApp();
    ++reloads;
}

TestApp::~TestApp() {
    // The app goes while the log handler, the set clock and the data folder still stand, since its
    // shutdown may use them.
    app.reset();
    if (setClock) Clock::Reset();
    FileSystem::ClearDataFolder();
    LogStream::Unsubscribe(logToken);
    LogStream::SetConsoleEcho(true);
}

korvel::Screenshot TestApp::Capture() {
    if (!renderer) {
        const Device& device = GetEngine().GetDevice();
        // A 1440 x 3200 screen gives 1080 * 3200 / 1440 = 2400; a width of 0 takes 1920 instead of
        // dividing by zero. The renderer is kept, so a later change of screen shape doesn't resize
        // it.
        int height = device.ScreenWidth() > 0 ? 1080 * device.ScreenHeight() / device.ScreenWidth() : 1920;
        renderer = Renderer::CreateHeadless(1080, height);
    }
    if (!renderer) return {};
    RendererTree(*renderer).DrawFrame(Root());
    return renderer->Capture();
}

bool TestApp::Screenshot(const std::string& file) {
    korvel::Screenshot shot = Capture();
    return !shot.Empty() && shot.SavePng(file);
}

Node& TestApp::Root() {
    return GetEngine().Root();
}

Node* TestApp::Find(std::string_view path) const {
    return app->GetEngine().Find(path);
}

bool TestApp::Tap(std::string_view path) {
    Node* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    GetEngine().GetInput().Tap(*node);
    Step();
    return true;
}

void TestApp::Back() {
    GetEngine().GetInput().BackKey();
    Step();
}

void TestApp::Advance(double seconds) {
    // 0.51 s is 30.6 frames and rounds up to 31; zero or a negative time steps none.
    double step = GetEngine().Options().fixedStep;
    // The slack keeps 0.5 s at exactly 30 frames despite rounding.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-6));
    Step(frames);
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        StepOne();
}

bool TestApp::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    double until = GetEngine().UnscaledTime() + limitSeconds;
    while (!done()) {
        // The tolerance accepts a clock that rounding left a hair short of the limit, sparing an
        // extra frame.
        if (GetEngine().UnscaledTime() >= until - 1e-9) return false;
        StepOne();
    }
    return true;
}

bool TestApp::RunUntilWorkDone(const std::function<bool()>& done, double realSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        StepOne();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<LogMessage> TestApp::Log() const {
    std::lock_guard lock(logMutex);
    return captured;
}

std::vector<std::string> TestApp::LogLines() const {
    std::lock_guard lock(logMutex);
    std::vector<std::string> lines;
    for (const auto& m : captured)
        lines.push_back(m.text);
    return lines;
}

bool TestApp::LogContains(std::string_view text) const {
    std::lock_guard lock(logMutex);
    for (const auto& m : captured)
        if (m.text.find(text) != std::string::npos) return true;
    return false;
}

void TestApp::ClearLog() {
    std::lock_guard lock(logMutex);
    captured.clear();
}

} // namespace korvel
