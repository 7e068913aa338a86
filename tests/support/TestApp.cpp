#include "support/TestApp.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace korvel {

TestApp::TestApp(SceneBuilder buildScene, TestAppOptions options) : dataFolder(temp.File("data")) {
    LogStream::SetConsoleEcho(options.consoleEcho);
    logToken = LogStream::Subscribe([this](const LogMessage& m) {
        std::lock_guard lock(logMutex);
        captured.push_back(m);
    });
    if (options.now) {
        Clock::Set(*options.now);
        setClock = true;
    }
    options.engine.virtualClock = true;
    options.engine.dataFolder = dataFolder;
    engine = std::make_unique<Engine>(options.engine);
    if (buildScene) buildScene(*this);
}

TestApp::~TestApp() {
    engine.reset();
    if (setClock) Clock::Reset();
    FileSystem::ClearDataFolder();
    LogStream::Unsubscribe(logToken);
    LogStream::SetConsoleEcho(true);
}

Node& TestApp::Root() {
    return engine->Root();
}

Node* TestApp::Find(std::string_view path) const {
    return engine->Find(path);
}

bool TestApp::Tap(std::string_view path) {
    Node* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    engine->GetInput().Tap(*node);
    Step();
    return true;
}

void TestApp::Back() {
    engine->GetInput().BackKey();
    Step();
}

void TestApp::Advance(double seconds) {
    double step = engine->Options().fixedStep;
    // The slack keeps 0.5 s at exactly 30 frames despite rounding.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-6));
    Step(frames);
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->Step();
}

bool TestApp::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    double until = engine->UnscaledTime() + limitSeconds;
    while (!done()) {
        if (engine->UnscaledTime() >= until - 1e-9) return false;
        engine->Step();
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
