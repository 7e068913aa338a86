#pragma once
// One run of the `korvel` executable as an object that lives on the heap: the renderer, the
// app, its drawing tree, the window's events and the script runner, built once from the
// command line. Step() runs one turn of the frame loop; the native Main loops over it, and a
// host with its own main loop (a browser's, which outlives `main`'s stack) calls it once a
// display frame. A reload after a sign-in happens inside Step(): the app is built again on
// the same renderer and data folder, and the run goes on.
//
//     int code = 0;
//     auto run = KorvelAppRun::Create(args, code);
//     if (!run) return code;
//     while (run->Step()) {}
//     return run->Shutdown();

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Script.h"

namespace korvel {

class KorvelApp;
class Renderer;
class RendererTree;
class ScriptRunner;
class SdlWindowBackend;

// Who paces the frames of a window run.
enum class FramePacing {
    // The run's own loop: it sleeps while nothing changes and holds frames to the display.
    Own,
    // The host calls Step() once a display frame and must not be held (a browser): no
    // sleep, and a turn with nothing to do runs and draws nothing.
    Host,
};

class KorvelAppRun {
public:
    // The run for these arguments, with its first app built and its script (if any) played;
    // null with the exit code set when the arguments, the script, the date or the renderer
    // are bad, or for --help (code 0).
    static std::unique_ptr<KorvelAppRun> Create(const std::vector<std::string>& args, int& exitCode,
                                                FramePacing pacing = FramePacing::Own);
    ~KorvelAppRun();
    KorvelAppRun(const KorvelAppRun&) = delete;
    KorvelAppRun& operator=(const KorvelAppRun&) = delete;

    // One turn of the frame loop (input, updates, tweens, drawing when something changed);
    // false once the run is over (the frames asked for are done, the window closed, the
    // script quit or failed). A reload asked for in the turn builds the next app.
    bool Step();
    // Ends the run: the screenshot and the tree dump asked for, then the app quits (which
    // saves). Returns the process exit code. Safe to call twice (the same code).
    int Shutdown();

    KorvelApp& App() { return *app; }

private:
    KorvelAppRun(AppOptions options, std::vector<ScriptCommand> commands, FramePacing pacing);
    // The next app on the renderer, its events and its runner, then its script.
    void BuildApp();
    void TearDownApp();

    AppOptions options;
    std::vector<ScriptCommand> commands;
    FramePacing pacing;
    bool scriptFromInput = false;
    bool scripted = false;
    bool firstRun = true;
    bool shutDown = false;
    int code = 0;
    int framesLeft = -1; // frames still to step; -1: until the app quits
    std::unique_ptr<Renderer> renderer;
    // Made and gone in this order (the reverse of the order they are declared in here).
    std::unique_ptr<RendererTree> tree;
    std::unique_ptr<KorvelApp> app;
    std::unique_ptr<SdlWindowBackend> window;
    std::unique_ptr<ScriptRunner> runner;
};

} // namespace korvel
