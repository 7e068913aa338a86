#pragma once
// The frame loop. One Step() is one frame:
//   window events → input → routines (and web answers) → components (Start, Update) →
//   onUpdate subscribers → tweens → end of frame (end-of-frame tasks, then destroyed nodes
//   are freed) → layouts → the frame drawer.
// On the virtual clock every frame lasts exactly fixedStep seconds (headless runs and
// tests); on the real clock a frame lasts as long as it took (capped at maxDeltaTime, except
// after the loop slept on purpose). Time() and DeltaTime() are scaled by the time scale; the
// Unscaled ones are not.
//
// A phone runs on a battery: Run() steps only while something changes (input, a tween, a
// routine that is due, a web answer, a redraw request). Otherwise it sleeps in the event
// source until an event arrives or the next timed routine is due, and draws nothing. With
// drawOnlyWhenChanged a stepped frame without changes is not drawn either.

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CanvasScaler.h"
#include "platform/CurrentInstance.h"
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
class EventSource;

struct EngineOptions {
    bool virtualClock = true;
    double fixedStep = 1.0 / 60.0;
    double maxDeltaTime = 0.1;
    // Fits the reference canvas to the screen (the root's size follows the screen's shape).
    CanvasScaler canvasScaler;
    // Pixel size of the screen (window) the canvas is shown on.
    int screenWidth = 540;
    int screenHeight = 960;
    // Overrides the data folder ("--data-dir"); empty keeps the default.
    std::string dataFolder;
    // Skips drawing frames in which nothing changed (the window; the picture stays).
    bool drawOnlyWhenChanged = false;
    // A file that gets one line a frame: the frame number and the milliseconds of work it took
    // (input, updates, tweens, layout and drawing; not the sleep between frames). Empty: none.
    std::string frameTimesFile;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    // The scene root: the canvas, the reference size fitted to the screen's shape.
    Node& Root() { return *root; }
    Vec2 CanvasSize() const;
    // The screen changed size (a resized window, a rotated phone): the canvas follows.
    void SetScreenSize(int width, int height);
    void SetCanvasScaler(const CanvasScaler& scaler);
    const CanvasScaler& GetCanvasScaler() const { return options.canvasScaler; }
    // PATH lookup over the scene (see Node::Find); the search order can be set so that,
    // for example, the dialog layer is searched before the screens.
    Node* Find(std::string_view path) const;
    void SetFindOrder(std::function<std::vector<Node*>()> subtrees);

    void Step();
    // Steps frames until Quit(), sleeping in the event source while nothing changes; frames
    // are paced to the display's rate (targetFrameRate when the rate is unknown), whether
    // or not presenting waits for the display.
    void Run();
    // One turn of Run's loop (the sleep, the frame and its pacing); false once quitting.
    bool RunOnce();
    // One turn for a host that calls once a display frame and may not be held (a browser's
    // main loop): the events are looked at without waiting, and the frame is stepped only
    // when something wants it, so an idle screen runs and draws nothing. False once quitting.
    bool StepWhenDue();
    // Where window events come from (null: none; the input queue is fed directly).
    void SetEventSource(EventSource* source) { events = source; }
    // Asks for the next frame to be stepped and drawn (something changed outside the
    // engine's view, e.g. the window was uncovered).
    void RequestRedraw() { redrawRequested = true; }
    // Unscaled seconds until something wants a frame: 0 now, infinity never.
    double SecondsUntilNextFrame() const;
    // Frames the drawer was called for (frames without changes may be skipped).
    uint64_t DrawnFrameCount() const { return drawnFrames; }
    void Quit();
    bool IsQuitting() const { return quitting; }

    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    double DeltaTime() const { return deltaTime; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double TimeScale() const { return timeScale; }
    void SetTimeScale(double scale) { timeScale = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount; }
    // When the frame under way began (steady clock): work that may wait for a later frame
    // measures its share of this one from here.
    std::chrono::steady_clock::time_point FrameStart() const { return frameStart; }
    // The drawer's word on a full-screen cover (a fade at its full): the last frame drawn under
    // one, and the last frame in which every picture under it was found made (0: never). A
    // screen entered under the cover may keep it until its pictures are ready.
    void ReportCover(bool picturesReady) {
        coverFrame = frameCount;
        if (picturesReady) coverReadyFrame = frameCount;
    }
    uint64_t CoverFrame() const { return coverFrame; }
    uint64_t CoverReadyFrame() const { return coverReadyFrame; }
    // For a screen entered under the cover in frame `entered`, asked once a frame from the
    // entry on (`polls` counts the asks): whether the cover may lift. Yes once every picture
    // under it was found made in a later frame (its labels' strings come a frame after the
    // entry), when no cover was drawn since the entry (no fade) or ever (no renderer), or
    // after `maxPolls` asks whatever else.
    bool CoverMayLift(uint64_t entered, int polls, int maxPolls = 30) const {
        if (coverFrame == 0 || polls > maxPolls || coverReadyFrame > entered) return true;
        return polls > 1 && coverFrame < entered;
    }
    bool IsVirtualClock() const { return options.virtualClock; }
    const EngineOptions& Options() const { return options; }
    int targetFrameRate = 60;

    // App going to the background (true) and back (false).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Called as the last step of every frame with the scene root (the renderer plugs in).
    void SetFrameDrawer(std::function<void(Node& root)> drawer);
    // Maps a window pixel to a canvas point for pointer events (the renderer knows the
    // output's density); the default scales the screen size onto the canvas.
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
    void AdvanceClocks();
    bool SomethingChanged() const;
    template <class F> void Guarded(const char* phase, F&& work);
    void StepFrame();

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
    EventSource* events = nullptr;
    std::unique_ptr<std::ofstream> frameTimes;

    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t coverFrame = 0, coverReadyFrame = 0;
    uint64_t drawnFrames = 0;
    int64_t lastFrameNanos = 0;
    std::chrono::steady_clock::time_point frameStart;
    bool quitting = false;
    bool paused = false;
    bool setClock = false;
    bool redrawRequested = true; // the first frame always draws
    bool sleptOnPurpose = false;
    size_t webPending = 0;
    CurrentInstance<Engine> registration{this};
};

} // namespace korvel
