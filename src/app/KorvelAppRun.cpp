#include "app/KorvelAppRun.h"

#include "app/KorvelApp.h"
#include "app/ScriptRunner.h"
#include "board/SeededRandom.h"
#include "log/GameLog.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameServicesBridge.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/SdlWindowBackend.h"
#include "save/WebGameServices.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace korvel {

namespace {

int Usage(const std::string& error) {
    std::fprintf(stderr, "korvel: %s\n%s\n", error.c_str(), AppOptions::Usage());
    return KorvelApp::EXIT_USAGE;
}

} // namespace

std::unique_ptr<KorvelAppRun> KorvelAppRun::Create(const std::vector<std::string>& args, int& exitCode,
                                                   FramePacing pacing) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        exitCode = Usage(error);
        return nullptr;
    }
    if (options.help) {
        std::printf("%s\n", AppOptions::Usage());
        exitCode = 0;
        return nullptr;
    }
    // Shuffles draw from the board's shared source: a seed makes scripted games repeat.
    if (options.seed) {
        uint64_t seed = *options.seed;
        SeededRandom::Shared().Reseed(static_cast<uint32_t>(seed ^ (seed >> 32)));
    }

    // A script file is read and checked before anything starts, so a bad one fails fast;
    // "-" reads the lines from standard input as they arrive.
    std::vector<ScriptCommand> commands;
    if (!options.script.empty() && options.script != "-") {
        auto source = FileSystem::ReadText(options.script);
        if (!source) {
            exitCode = Usage("cannot read the script " + options.script);
            return nullptr;
        }
        if (!Script::Parse(*source, commands, error)) {
            exitCode = Usage(options.script + ": " + error);
            return nullptr;
        }
    }
    if (!options.now.empty()) {
        auto now = DateTime::Parse(options.now);
        if (!now) {
            exitCode = Usage("--now: not a date and time: " + options.now);
            return nullptr;
        }
        Clock::Set(*now);
    }

    std::unique_ptr<Renderer> renderer;
    if (options.headless) {
        renderer = Renderer::CreateHeadless(options.width, options.height);
        if (!renderer) {
            std::fprintf(stderr, "korvel: the offscreen renderer failed\n");
            exitCode = 1;
            return nullptr;
        }
    } else {
        int w = options.sizeGiven ? options.width : 540, h = options.sizeGiven ? options.height : 960;
        renderer = Renderer::CreateWindowed("Korvel", w, h, error);
        if (!renderer) {
            std::fprintf(stderr, "korvel: %s\n", error.c_str());
            exitCode = KorvelApp::EXIT_USAGE;
            return nullptr;
        }
    }
    std::unique_ptr<KorvelAppRun> run(new KorvelAppRun(std::move(options), std::move(commands), pacing));
    run->renderer = std::move(renderer);
    run->BuildApp();
    exitCode = 0;
    return run;
}

KorvelAppRun::KorvelAppRun(AppOptions given, std::vector<ScriptCommand> script, FramePacing framePacing)
    : options(std::move(given)), commands(std::move(script)), pacing(framePacing) {
    scriptFromInput = options.script == "-";
    scripted = scriptFromInput || !commands.empty();
}

KorvelAppRun::~KorvelAppRun() {
    Shutdown();
}

// One app at a time; a reload (after a sign-in) ends one and the next is built on the same
// data folder. A script read from standard input goes on with the new app.
void KorvelAppRun::BuildApp() {
    tree = std::make_unique<RendererTree>(*renderer);
    KorvelAppSetup setup;
    setup.engine.virtualClock = options.headless;
    setup.engine.dataFolder = options.dataDir;
    setup.engine.screenWidth = renderer->OutputWidth();
    setup.engine.screenHeight = renderer->OutputHeight();
    setup.engine.drawOnlyWhenChanged = !options.headless;
    setup.engine.frameTimesFile = options.frameTimes;
    setup.sounds = true;
    // A window plays through the default device, if any. A headless run stays silent
    // unless an audio driver is named (SDL_AUDIODRIVER=dummy in tests).
    setup.openAudio = !options.headless || std::getenv("SDL_AUDIODRIVER");
    setup.locale = options.locale;
    setup.advertiseIsOn = options.ads;
    setup.gameInterface = true;
    // Where the page has a games platform, the game services answer through its bridge;
    // elsewhere the desktop's folder slot serves.
    if (std::unique_ptr<GameServicesBridge> bridge = GameServicesBridge::ForThisBuild(); bridge->IsAvailable())
        setup.gameServices = std::make_unique<WebGameServices>(std::move(bridge));
    // A headless run opens no browser: the address a link would open is logged instead.
    if (options.headless)
        setup.device = [](Device& device) {
            device.SetUrlOpener([](const std::string& url) {
                GameLog::Print(GameLog::UI(), "Open URL", url);
                return true;
            });
        };
    app = std::make_unique<KorvelApp>(std::move(setup));
    Engine& engine = app->GetEngine();

    engine.SetFrameDrawer([tree = tree.get()](Node& root) { tree->DrawFrame(root); });
    Renderer* output = renderer.get();
    engine.SetScreenToCanvas([output](Vec2 point) {
        float x = 0, y = 0;
        output->WindowToCanvas(point.x, point.y, x, y);
        return Vec2{x, output->CanvasSize().y - y}; // the node canvas is y-up
    });
    if (!options.headless) {
        window = std::make_unique<SdlWindowBackend>(renderer.get());
        engine.SetEventSource(window.get());
    }

    runner = std::make_unique<ScriptRunner>(*app, renderer.get());
    code = 0;
    if (scriptFromInput)
        code = runner->RunLines(std::cin);
    else if (!commands.empty() && firstRun)
        code = runner->Run(commands);
    if (code != 0) std::fprintf(stderr, "korvel: %s\n", runner->Message().c_str());
    firstRun = false;

    // The frames this app runs after its script: a headless run steps a set number (one
    // without a script, for its picture), a window until it is closed or the count is done.
    if (code != 0 || runner->QuitRequested())
        framesLeft = 0;
    else if (options.headless)
        framesLeft = options.frames >= 0 ? options.frames : (scripted ? 0 : 1);
    else
        framesLeft = options.frames;
}

void KorvelAppRun::TearDownApp() {
    if (app) {
        app->GetEngine().SetEventSource(nullptr);
        app->GetEngine().SetFrameDrawer({});
    }
    runner.reset();
    window.reset();
    app.reset();
    tree.reset();
}

bool KorvelAppRun::Step() {
    if (shutDown || !app) return false;
    Engine& engine = app->GetEngine();
    bool more = false;
    if (options.headless) {
        if (framesLeft > 0 && !app->ReloadRequested()) {
            engine.Step();
            --framesLeft;
        }
        more = framesLeft > 0 && !app->ReloadRequested();
    } else if (framesLeft >= 0) {
        if (framesLeft > 0 && !engine.IsQuitting()) {
            engine.Step();
            --framesLeft;
        }
        more = framesLeft > 0 && !engine.IsQuitting();
    } else {
        more = pacing == FramePacing::Host ? engine.StepWhenDue() : engine.RunOnce();
    }
    if (more) return true;
    framesLeft = 0;
    // A reload (after a sign-in) builds the next app, which goes on where this one stopped.
    if (code == 0 && app->ReloadRequested() && !runner->QuitRequested()) {
        TearDownApp();
        BuildApp();
        return true;
    }
    return false;
}

int KorvelAppRun::Shutdown() {
    if (shutDown) return code;
    shutDown = true;
    if (!app) return code;
    Engine& engine = app->GetEngine();
    if (options.headless) {
        if (engine.FrameCount() == 0) engine.Step(); // a screenshot needs a drawn frame
        if (code == 0 && !options.screenshot.empty() && !renderer->SaveScreenshot(options.screenshot)) code = 1;
    } else if (code == 0 && !options.screenshot.empty()) {
        renderer->RequestScreenshot(options.screenshot);
        engine.RequestRedraw();
        engine.Step();
        if (!renderer->LastScreenshotOk()) code = 1;
    }
    // The tree as the run left it (after a window was closed, what the clicks did).
    if (code == 0 && !options.dump.empty() &&
        !FileSystem::WriteText(options.dump, ScriptRunner::DumpJson(engine.Root()) + "\n")) {
        std::fprintf(stderr, "korvel: cannot write %s\n", options.dump.c_str());
        code = 1;
    }
    app->Quit();
    TearDownApp();
    return code;
}

} // namespace korvel
