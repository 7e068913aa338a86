#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/EventSource.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/SettingsStore.h"
#include "platform/TweenRunner.h"
#include "platform/Web.h"

namespace korvel {

namespace {
// The longest the loop sleeps without a reason to wake (a timer, an event): a safety net,
// one cheap undrawn frame a second.
constexpr double LONGEST_SLEEP = 1.0;
// While a web request is on its way the answer arrives on a worker thread, unseen by the
// event source: look for it this often.
constexpr double WEB_POLL = 0.05;

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

Engine* Engine::Current() {
    return CurrentInstance<Engine>::Get();
}

Engine::Engine(EngineOptions opts) : options(std::move(opts)) {
    if (!options.dataFolder.empty()) FileSystem::SetDataFolder(options.dataFolder);
    if (!options.frameTimesFile.empty()) {
        frameTimes = std::make_unique<std::ofstream>(options.frameTimesFile);
        if (!*frameTimes) {
            LogStream::Write(LogType::Error, "[ENGINE] cannot write the frame times to " + options.frameTimesFile);
            frameTimes.reset();
        }
    }

    root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = options.canvasScaler.CanvasSize(
        {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});

    scheduler = std::make_unique<Scheduler>();
    tweens = std::make_unique<TweenRunner>();
    input = std::make_unique<Input>();
    settings =
        std::make_unique<SettingsStore>(FileSystem::Join(FileSystem::DataFolder(), SettingsStore::FILE_NAME));
    device = std::make_unique<Device>(options.screenWidth, options.screenHeight);
    web = std::make_unique<Web>();

    // On the virtual clock the local time runs with the frames from the start on.
    if (options.virtualClock && !Clock::IsSet()) {
        Clock::Set(DateTime::SystemNow());
        setClock = true;
    }
}

Engine::~Engine() {
    if (settings->IsDirty()) settings->Save();
    web.reset(); // no answer arrives after this point
    scheduler->CancelAll();
    tweens->KillAll();
    root.reset();
    Node::FlushDestroyed();
    if (setClock) Clock::Reset();
    settings.reset();
}

Vec2 Engine::CanvasSize() const {
    return root->sizeDelta;
}

void Engine::SetScreenSize(int width, int height) {
    device->SetScreenSize(width, height);
    root->sizeDelta =
        options.canvasScaler.CanvasSize({static_cast<float>(width), static_cast<float>(height)});
    RequestRedraw();
}

void Engine::SetCanvasScaler(const CanvasScaler& scaler) {
    options.canvasScaler = scaler;
    SetScreenSize(device->ScreenWidth(), device->ScreenHeight());
}

Node* Engine::Find(std::string_view path) const {
    if (!findOrder) return root->Find(path);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Node* subtree : findOrder()) {
        if (!subtree) continue;
        Node* found = nullptr;
        if (subtree->name == first)
            found = slash == std::string_view::npos ? subtree : subtree->FindRelative(path.substr(slash + 1));
        else
            found = subtree->Find(path);
        if (found) return found;
    }
    return nullptr;
}

void Engine::SetFindOrder(std::function<std::vector<Node*>()> subtrees) {
    findOrder = std::move(subtrees);
}

template <class F> void Engine::Guarded(const char* phase, F&& work) {
    // A failing handler must not take the frame loop down: log it and go on.
    try {
        work();
    } catch (const std::exception& e) {
        LogStream::Write(LogType::Exception, std::string("Exception in ") + phase + ": " + e.what());
    } catch (...) {
        LogStream::Write(LogType::Exception, std::string("Unknown exception in ") + phase);
    }
}

void Engine::AdvanceClocks() {
    double step = options.fixedStep;
    if (!options.virtualClock) {
        int64_t now = NowNanos();
        step = lastFrameNanos ? static_cast<double>(now - lastFrameNanos) / 1e9 : options.fixedStep;
        // A stall is capped so that nothing jumps; a sleep the loop chose (nothing was
        // moving) counts in full, so the timers it waited for come due.
        if (step > options.maxDeltaTime && !sleptOnPurpose) step = options.maxDeltaTime;
        if (step < 0) step = 0;
        lastFrameNanos = now;
    }
    sleptOnPurpose = false;
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
    Clock::Advance(unscaledDeltaTime);
    scheduler->BeginFrame(frameCount, time, unscaledTime);
}

bool Engine::SomethingChanged() const {
    return redrawRequested || input->HasQueued() || tweens->ActiveCount() > 0 ||
           scheduler->SecondsUntilDue(timeScale) <= 0;
}

double Engine::SecondsUntilNextFrame() const {
    if (quitting || redrawRequested || input->HasQueued() || tweens->ActiveCount() > 0) return 0;
    double wait = scheduler->SecondsUntilDue(timeScale);
    if (web->Pending() != webPending) return 0;
    if (webPending > 0) wait = std::min(wait, WEB_POLL);
    return wait;
}

void Engine::Step() {
    frameStart = std::chrono::steady_clock::now();
    if (!frameTimes) return StepFrame();
    int64_t start = NowNanos();
    StepFrame();
    *frameTimes << frameCount << ' ' << static_cast<double>(NowNanos() - start) / 1e6 << '\n';
}

void Engine::StepFrame() {
    if (events) Guarded("events", [this] { events->Pump(*this, 0); });
    AdvanceClocks();
    bool draw = !options.drawOnlyWhenChanged || SomethingChanged();
    redrawRequested = false;

    // Presses must find the nodes where they are drawn: lay out first when input waits.
    if (input->HasQueued()) Guarded("layout", [this] { root->ApplyLayouts(); });
    Guarded("input", [this] { input->Process(*root); });
    Guarded("routines", [this] { scheduler->RunRoutines(); });
    size_t answersDue = web->Pending();
    Guarded("web answers", [this] { web->Deliver(); });
    webPending = web->Pending();
    if (webPending < answersDue) draw = true; // an answer's handler may have changed the scene
    Guarded("components", [] { Component::RunStartsAndUpdates(); });
    Guarded("update", [this] { onUpdate.Raise(); });
    Guarded("tweens", [this] { tweens->Update(deltaTime, unscaledDeltaTime); });
    Guarded("end of frame", [this] { scheduler->RunEndOfFrame(); });
    Node::FlushDestroyed();
    Guarded("layout", [this] { root->ApplyLayouts(); });
    if (draw && frameDrawer) {
        Guarded("drawing", [this] { frameDrawer(*root); });
        ++drawnFrames;
    }
}

void Engine::Run() {
    while (RunOnce()) {
    }
}

bool Engine::RunOnce() {
    if (quitting) return false;
    double wait = SecondsUntilNextFrame();
    if (wait > 0 && events) {
        // Nothing moves: sleep until an event or the next timer, drawing nothing.
        events->Pump(*this, std::min(wait, LONGEST_SLEEP));
        sleptOnPurpose = true;
        if (quitting) return false;
        // Woken by an event or the timer: the frame runs (drawn only if it changes).
    }
    int64_t start = NowNanos();
    Step();
    // Never faster than the display: a present that waits for it leaves nothing to
    // sleep here, one that does not (no vsync, a virtual X server) is held back.
    int rate = events && events->DisplayRate() > 0 ? events->DisplayRate() : targetFrameRate;
    if (!options.virtualClock && rate > 0) {
        int64_t budget = 1'000'000'000LL / rate;
        int64_t spent = NowNanos() - start;
        if (spent < budget) std::this_thread::sleep_for(std::chrono::nanoseconds(budget - spent));
    }
    return !quitting;
}

bool Engine::StepWhenDue() {
    if (quitting) return false;
    if (SecondsUntilNextFrame() > 0) {
        // Only a look at the events: the host calls again at its next display frame.
        if (events) Guarded("events", [this] { events->Pump(*this, 0); });
        if (quitting) return false;
        // The time until a frame is wanted passes as a sleep would: not a slow frame.
        sleptOnPurpose = true;
        // That time counts from the last frame (the timers' clock moves on only when a
        // frame runs), so a timer or the web poll comes due once the real time has passed.
        double since = !options.virtualClock && lastFrameNanos
                           ? static_cast<double>(NowNanos() - lastFrameNanos) / 1e9
                           : 0.0;
        if (SecondsUntilNextFrame() > since) return true;
    }
    Step();
    return !quitting;
}

void Engine::Quit() {
    if (quitting) return;
    quitting = true;
    Guarded("quit", [this] { onQuit.Raise(); });
}

void Engine::SetPaused(bool pause) {
    if (paused == pause) return;
    paused = pause;
    Guarded("pause", [this] { onApplicationPause.Raise(paused); });
}

void Engine::SetFrameDrawer(std::function<void(Node& root)> drawer) {
    frameDrawer = std::move(drawer);
}

void Engine::SetScreenToCanvas(std::function<Vec2(Vec2)> map) {
    screenToCanvas = std::move(map);
}

Vec2 Engine::ScreenToCanvas(Vec2 pixel) const {
    if (screenToCanvas) return screenToCanvas(pixel);
    float w = static_cast<float>(device->ScreenWidth()), h = static_cast<float>(device->ScreenHeight());
    if (w <= 0 || h <= 0) return pixel;
    Vec2 canvas = CanvasSize();
    return {pixel.x * canvas.x / w, canvas.y - pixel.y * canvas.y / h};
}

} // namespace korvel
