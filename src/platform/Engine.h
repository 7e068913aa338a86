#pragma once
// The frame loop. One Step() is one frame:
//   input → routines (and web answers) → components (Start, Update) → onUpdate
//   subscribers → tweens → end of frame (end-of-frame tasks, then destroyed nodes are
//   freed) → layouts → the frame drawer.
// On the virtual clock every frame lasts exactly fixedStep seconds (headless runs and
// tests); on the real clock a frame lasts as long as it took (capped at maxDeltaTime).
// Time() and DeltaTime() are scaled by the time scale; the Unscaled ones are not.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace korvel {

class Node;
class Scheduler;
class TweenRunner;
class Input;
class SettingsStore;
class Device;
class Web;

struct EngineOptions {
    bool virtualClock = true;
    double fixedStep = 1.0 / 60.0;
    double maxDeltaTime = 0.1;
    Vec2 canvasSize{1080, 1920};
    // Pixel size of the screen (window) the canvas is shown on.
    int screenWidth = 540;
    int screenHeight = 960;
    // Overrides the data folder ("--data-dir"); empty keeps the default.
    std::string dataFolder;
    // Reads SDL's event queue each frame (a window exists).
    bool pollSdlEvents = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    // The scene root: the 1080 x 1920 reference canvas.
    Node& Root() { return *root; }
    // PATH lookup over the scene (see Node::Find); the search order can be set so that,
    // for example, the dialog layer is searched before the screens.
    Node* Find(std::string_view path) const;
    void SetFindOrder(std::function<std::vector<Node*>()> subtrees);

    void Step();
    // Steps frames until Quit() (real clock: paced to targetFrameRate).
    void Run();
    void Quit();
    bool IsQuitting() const { return quitting; }

    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    double DeltaTime() const { return deltaTime; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double TimeScale() const { return timeScale; }
    void SetTimeScale(double scale) { timeScale = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount; }
    bool IsVirtualClock() const { return options.virtualClock; }
    const EngineOptions& Options() const { return options; }
    int targetFrameRate = 60;

    // App going to the background (true) and back (false).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Called as the last step of every frame with the scene root (the renderer plugs in).
    void SetFrameDrawer(std::function<void(Node& root)> drawer);
    // Maps a window pixel to a canvas point for SDL pointer events (the renderer knows the
    // letterboxing); the default scales the screen size onto the canvas.
    void SetScreenToCanvas(std::function<Vec2(Vec2 screenPixel)> map);
    Vec2 ScreenToCanvas(Vec2 screenPixel) const;

    Event<> onUpdate;
    Event<bool> onApplicationPause;
    Event<> onQuit;

    Scheduler& GetScheduler() { return *scheduler; }
    TweenRunner& GetTweens() { return *tweens; }
    Input& GetInput() { return *input; }
    SettingsStore& Settings() { return *settings; }
    Device& GetDevice() { return *device; }
    Web& GetWeb() { return *web; }

private:
    void PollSdlEvents();
    template <class F> void Guarded(const char* phase, F&& work);

    EngineOptions options;
    std::unique_ptr<Node> root;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<TweenRunner> tweens;
    std::unique_ptr<Input> input;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Device> device;
    std::unique_ptr<Web> web;
    std::function<void(Node&)> frameDrawer;
    std::function<Vec2(Vec2)> screenToCanvas;
    std::function<std::vector<Node*>()> findOrder;

    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;
    int64_t lastFrameNanos = 0;
    bool quitting = false;
    bool paused = false;
    bool setClock = false;
    Engine* previous = nullptr;
};

} // namespace korvel
