#include "app/KorvelApp.h"

#include "app/AppOptions.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/InterfaceStartupHost.h"
#include "board/GameValues.h"
#include "board/KorvelData.h"
#include "board/PuzzleController.h"
#include "board/SeededRandom.h"
#include "save/DataController.h"
#include "startup/GameController.h"
#include "startup/HeadlessStartupHost.h"
#include "save/IGameServicesPlatform.h"
#include "platform/AudioOutput.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/SafeAreaFitter.h"
#include "platform/SdlWindowBackend.h"
#include "platform/SoundSet.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "ui/GameScene.h"
#include "ui/UIController.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace korvel {

namespace {

int Usage(const std::string& error) {
    std::fprintf(stderr, "korvel: %s\n%s\n", error.c_str(), AppOptions::Usage());
    return KorvelApp::EXIT_USAGE;
}

Node& AddLayer(Node& root, const char* name) {
    Node& layer = root.AddChild(name);
    layer.Stretch();
    return layer;
}

// The newest active child of a holder (the screen shown, the dialog on top).
std::vector<std::string> ActiveChildNames(const Node& holder) {
    std::vector<std::string> names;
    for (const auto& child : holder.Children())
        if (child->active && !child->IsDestroyed()) names.push_back(child->name);
    return names;
}

} // namespace

float KorvelApp::ScreenMatch(float width, float height) {
    // One rule for the screen fit: the interface's.
    return UIController::ScreenMatch(width, height);
}

KorvelApp::KorvelApp(KorvelAppSetup setup) {
    EngineOptions options = setup.engine;
    options.canvasScaler.matchWidthOrHeight =
        ScreenMatch(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    engine = std::make_unique<Engine>(options);
    if (!setup.locale.empty()) engine->GetDevice().SetLanguage(setup.locale);

    if (setup.sounds) {
        audio = std::make_unique<AudioOutput>();
        if (setup.openAudio) audio->Open();
        sounds = std::make_unique<SoundSet>(*audio);
        engine->onApplicationPause.Subscribe([this](bool paused) {
            if (audio) audio->SetPaused(paused);
        });
    }

    BuildLayers();
    if (setup.placeholderScreen) BuildPlaceholderScreen();
    // The board on screen, for programs that play it from outside.
    AddStateWriter([this](Json& state) {
        for (PuzzleController* board : engine->Root().GetComponentsInChildren<PuzzleController>())
            if (board->IsLive() && board->Size().row > 0) {
                state["board"] = board->StateJson();
                return;
            }
    });

    if (setup.gameController) {
        // The game root subscribes itself to the engine's pause (a paused app saves); its
        // start-up sequence reads the save, and the app writes it again when it quits.
        if (setup.startupHost)
            startupHost = std::move(setup.startupHost);
        else if (setup.gameInterface)
            startupHost = std::make_unique<InterfaceStartupHost>(
                *engine, InterfaceLayers{*screens, *navigationBar, *dialogs, *fader, *overlay});
        else
            startupHost = std::make_unique<HeadlessStartupHost>();
        if (setup.gameInterface) data = std::make_unique<KorvelData>();
        game = std::make_unique<GameController>(std::move(setup.gameServices));
        GameControllerSetup config;
        if (setup.info) config.info = std::move(*setup.info);
        config.host = startupHost.get();
        config.sounds = sounds.get();
        config.audio = audio.get();
        config.testLocale = setup.locale;
        // The navigator fades for the game's tuning value, and the tiles follow the remote
        // setting for their face.
        config.sceneChangeTime = [] { return GameValues::Current().sceneChangeTime; };
        GameValues::Current().numberTileVariant = [] {
            return static_cast<int>(RemoteConfig::GetLong(RemoteConfigKeys::NUMBER_TILE_VARIANT, 0));
        };
        game->Awake(std::move(config));
        quitToken = engine->onQuit.Subscribe([this] {
            if (game && game->dataController) game->dataController->SaveData();
        });
        // Before the first frame: the services start and the sequence runs its first steps.
        game->Start();
    }
}

KorvelApp::~KorvelApp() {
    engine->onQuit.Unsubscribe(quitToken);
    game.reset();
    startupHost.reset(); // the interface goes before the engine
    data.reset();
    sounds.reset();
    audio.reset();
    engine.reset();
}

Interface* KorvelApp::GetInterface() const {
    auto* host = dynamic_cast<InterfaceStartupHost*>(startupHost.get());
    return host ? host->GetInterface() : nullptr;
}

Node& KorvelApp::Root() {
    return engine->Root();
}

void KorvelApp::Quit() {
    engine->Quit();
}

void KorvelApp::BuildLayers() {
    Node& root = engine->Root();
    screens = &AddLayer(root, "Screens");
    navigationBar = &AddLayer(root, "NavigationBar");
    dialogs = &AddLayer(root, "Dialogs");
    fader = &AddLayer(root, "Fader");
    overlay = &AddLayer(root, "Overlay");
    // Dialogs stand above the screens, so a path names the dialog's node first; nodes a
    // test or a later layer puts elsewhere are still found, last.
    engine->SetFindOrder([this] { return std::vector<Node*>{dialogs, screens, &engine->Root()}; });
}

// A stand-in for the home screen until it exists: a title and one button that counts its
// taps, so that the whole path from a real click to a changed label can be driven and seen.
// Its colours are fixed because the theme is not part of start-up yet.
void KorvelApp::BuildPlaceholderScreen() {
    Node& scene = screens->AddChild("MainScene");
    scene.Stretch();
    scene.Add<SafeAreaFitter>().Fit(engine->GetDevice());

    auto label = [](Node& parent, const char* name, const char* text, float size, Vec2 centre) -> Node& {
        Node& node = parent.AddChild(name);
        node.anchorMin = node.anchorMax = {0.5f, 0.5f};
        node.anchoredPosition = centre;
        node.sizeDelta = {900, size * 2};
        auto& t = node.Add<Text>();
        t.text = text;
        t.font = "NotoSans-Bold";
        t.fontSize = size;
        t.color = Color::White();
        return node;
    };
    label(scene, "title", "Korvel", 96, {0, 400});

    Node& button = scene.AddChild("buttonPlaceholder");
    button.anchorMin = button.anchorMax = {0.5f, 0.5f};
    button.sizeDelta = {600, 132};
    auto& pill = button.Add<Image>();
    pill.shape = ImageShape::RoundedRect;
    pill.cornerRadius = 66;
    pill.color = Color::FromHex(0xf2a33a);
    Node& caption = label(button, "label", "Tap here", 56, {0, 0});
    caption.Get<Text>()->color = Color::FromHex(0x1d2540);

    Node& taps = label(scene, "tapsText", "Taps: 0", 44, {0, -200});
    taps.Get<Text>()->font = "NotoSans-Regular";
    auto count = std::make_shared<int>(0);
    button.Add<Button>().onClick.Subscribe([this, count, &taps] {
        SoundPlayer::PlayUIClick(); // silent with the "sound" switch off
        taps.Get<Text>()->text = "Taps: " + std::to_string(++*count);
    });
}

KorvelApp::Json KorvelApp::State() const {
    Json state;
    // The navigator's screen once screens switch through it; else the newest shown child.
    std::vector<std::string> shown = ActiveChildNames(*screens);
    const std::string& entered = GameScene::SceneName();
    state["screen"] = !entered.empty() ? entered : shown.empty() ? "" : shown.back();
    state["dialogs"] = ActiveChildNames(*dialogs);
    for (const auto& writer : stateWriters)
        writer(state);
    return state;
}

int KorvelApp::Main(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) return Usage(error);
    if (options.help) {
        std::printf("%s\n", AppOptions::Usage());
        return 0;
    }
    // Shuffles draw from the board's shared source: a seed makes scripted games repeat.
    if (options.seed) {
        uint64_t seed = *options.seed;
        SeededRandom::Shared().Reseed(static_cast<uint32_t>(seed ^ (seed >> 32)));
    }

    // A script file is read and checked before anything starts, so a bad one fails fast;
    // "-" reads the lines from standard input as they arrive.
    const bool scriptFromInput = options.script == "-";
    std::vector<ScriptCommand> commands;
    if (!options.script.empty() && !scriptFromInput) {
        auto source = FileSystem::ReadText(options.script);
        if (!source) return Usage("cannot read the script " + options.script);
        if (!Script::Parse(*source, commands, error)) return Usage(options.script + ": " + error);
    }
    if (!options.now.empty()) {
        auto now = DateTime::Parse(options.now);
        if (!now) return Usage("--now: not a date and time: " + options.now);
        Clock::Set(*now);
    }

    std::unique_ptr<Renderer> renderer;
    if (options.headless) {
        renderer = Renderer::CreateHeadless(options.width, options.height);
        if (!renderer) {
            std::fprintf(stderr, "korvel: the offscreen renderer failed\n");
            return 1;
        }
    } else {
        int w = options.sizeGiven ? options.width : 540, h = options.sizeGiven ? options.height : 960;
        renderer = Renderer::CreateWindowed("Korvel", w, h, error);
        if (!renderer) {
            std::fprintf(stderr, "korvel: %s\n", error.c_str());
            return EXIT_USAGE;
        }
    }
    RendererTree tree(*renderer);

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
    setup.gameInterface = true;
    KorvelApp app(std::move(setup));
    Engine& engine = app.GetEngine();

    engine.SetFrameDrawer([&tree](Node& root) { tree.DrawFrame(root); });
    Renderer* output = renderer.get();
    engine.SetScreenToCanvas([output](Vec2 point) {
        float x = 0, y = 0;
        output->WindowToCanvas(point.x, point.y, x, y);
        return Vec2{x, output->CanvasSize().y - y}; // the node canvas is y-up
    });
    std::unique_ptr<SdlWindowBackend> window;
    if (!options.headless) {
        window = std::make_unique<SdlWindowBackend>(renderer.get());
        engine.SetEventSource(window.get());
    }

    ScriptRunner runner(app, renderer.get());
    int code = 0;
    if (scriptFromInput)
        code = runner.RunLines(std::cin);
    else if (!commands.empty())
        code = runner.Run(commands);
    if (code != 0) std::fprintf(stderr, "korvel: %s\n", runner.Message().c_str());
    const bool scripted = scriptFromInput || !commands.empty();

    if (options.headless) {
        int frames = options.frames >= 0 ? options.frames : (scripted ? 0 : 1);
        if (code == 0 && !runner.QuitRequested())
            for (int i = 0; i < frames; ++i)
                engine.Step();
        if (engine.FrameCount() == 0) engine.Step(); // a screenshot needs a drawn frame
        if (code == 0 && !options.screenshot.empty() && !renderer->SaveScreenshot(options.screenshot))
            code = 1;
    } else {
        if (code == 0 && !runner.QuitRequested()) {
            if (options.frames >= 0) {
                for (int i = 0; i < options.frames && !engine.IsQuitting(); ++i)
                    engine.Step();
            } else {
                engine.Run();
            }
        }
        if (code == 0 && !options.screenshot.empty()) {
            renderer->RequestScreenshot(options.screenshot);
            engine.RequestRedraw();
            engine.Step();
            if (!renderer->LastScreenshotOk()) code = 1;
        }
    }
    // The tree as the run left it (after a window was closed, what the clicks did).
    if (code == 0 && !options.dump.empty() &&
        !FileSystem::WriteText(options.dump, ScriptRunner::DumpJson(engine.Root()) + "\n")) {
        std::fprintf(stderr, "korvel: cannot write %s\n", options.dump.c_str());
        code = 1;
    }
    app.Quit();
    engine.SetEventSource(nullptr);
    engine.SetFrameDrawer({});
    return code;
}

} // namespace korvel
