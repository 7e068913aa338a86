#include "platform/Engine.h"

#include <SDL.h>

#include <chrono>
#include <exception>
#include <thread>

#include "platform/Clock.h"
#include "platform/Device.h"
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
Engine* current = nullptr;

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

Engine* Engine::Current() {
    return current;
}

Engine::Engine(EngineOptions opts) : options(std::move(opts)) {
    previous = current;
    current = this;
    if (!options.dataFolder.empty()) FileSystem::SetDataFolder(options.dataFolder);

    root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = options.canvasSize;

    scheduler = std::make_unique<Scheduler>();
    tweens = std::make_unique<TweenRunner>();
    TweenRunner::SetCurrent(tweens.get());
    input = std::make_unique<Input>();
    settings =
        std::make_unique<SettingsStore>(FileSystem::Join(FileSystem::DataFolder(), SettingsStore::FILE_NAME));
    SettingsStore::SetCurrent(settings.get());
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

    current = previous;
    TweenRunner::SetCurrent(previous ? previous->tweens.get() : nullptr);
    SettingsStore::SetCurrent(previous ? previous->settings.get() : nullptr);
    settings.reset();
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

void Engine::Step() {
    double step = options.fixedStep;
    if (!options.virtualClock) {
        int64_t now = NowNanos();
        step = lastFrameNanos ? static_cast<double>(now - lastFrameNanos) / 1e9 : options.fixedStep;
        if (step > options.maxDeltaTime) step = options.maxDeltaTime;
        if (step < 0) step = 0;
        lastFrameNanos = now;
    }
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
    Clock::Advance(unscaledDeltaTime);
    scheduler->BeginFrame(frameCount, time, unscaledTime);

    if (options.pollSdlEvents) Guarded("events", [this] { PollSdlEvents(); });
    // Presses must find the nodes where they are drawn: lay out first when input waits.
    if (input->HasQueued()) Guarded("layout", [this] { root->ApplyLayouts(); });
    Guarded("input", [this] { input->Process(*root); });
    Guarded("routines", [this] { scheduler->RunRoutines(); });
    Guarded("web answers", [this] { web->Deliver(); });
    Guarded("update", [this] { onUpdate.Raise(); });
    Guarded("tweens", [this] { tweens->Update(deltaTime, unscaledDeltaTime); });
    Guarded("end of frame", [this] { scheduler->RunEndOfFrame(); });
    Node::FlushDestroyed();
    Guarded("layout", [this] { root->ApplyLayouts(); });
    if (frameDrawer) Guarded("drawing", [this] { frameDrawer(*root); });
}

void Engine::Run() {
    while (!quitting) {
        int64_t start = NowNanos();
        Step();
        if (!options.virtualClock && targetFrameRate > 0) {
            int64_t budget = 1'000'000'000LL / targetFrameRate;
            int64_t spent = NowNanos() - start;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::nanoseconds(budget - spent));
        }
    }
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
    return {pixel.x * options.canvasSize.x / w, options.canvasSize.y - pixel.y * options.canvasSize.y / h};
}

void Engine::PollSdlEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input->PointerDown(
                    ScreenToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input->PointerUp(
                    ScreenToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                input->PointerMove(
                    ScreenToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input->Wheel(ScreenToCanvas({static_cast<float>(x), static_cast<float>(y)}),
                         {event.wheel.x * flip, event.wheel.y * flip});
            break;
        }
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) input->BackKey();
            static const std::pair<SDL_Keycode, Key> keys[] = {
                {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
                {SDLK_w, Key::W},   {SDLK_a, Key::A},       {SDLK_s, Key::S},       {SDLK_d, Key::D},
            };
            for (auto [code, key] : keys)
                if (sym == code) input->KeyDown(key);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                device->SetScreenSize(event.window.data1, event.window.data2);
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetPaused(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                SetPaused(false);
            break;
        default:
            break;
        }
    }
}

} // namespace korvel
