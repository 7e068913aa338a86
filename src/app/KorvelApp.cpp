#include "app/KorvelApp.h"

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "board/SeededRandom.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/SoundSet.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace korvel {

namespace {

int Usage(const std::string& error) {
    std::fprintf(stderr, "korvel: %s\n%s\n", error.c_str(), AppOptions::Usage());
    return KorvelApp::EXIT_USAGE;
}

} // namespace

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

    // The script is read and checked before anything starts, so a bad one fails fast.
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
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

    EngineOptions engineOptions;
    engineOptions.virtualClock = options.headless;
    engineOptions.dataFolder = options.dataDir;
    engineOptions.screenWidth = renderer->OutputWidth();
    engineOptions.screenHeight = renderer->OutputHeight();
    engineOptions.pollSdlEvents = !options.headless;
    Engine engine(engineOptions);
    if (!options.locale.empty()) engine.GetDevice().SetLanguage(options.locale);

    RendererTree tree(*renderer);
    engine.SetFrameDrawer([&tree](Node& root) { tree.DrawFrame(root); });
    Renderer* output = renderer.get();
    engine.SetScreenToCanvas([output](Vec2 point) {
        float x = 0, y = 0;
        output->WindowToCanvas(point.x, point.y, x, y);
        return Vec2{x, Renderer::CANVAS_HEIGHT - y}; // the node canvas is y-up
    });

    // A window plays through the default device, if any. A headless run stays silent
    // unless an audio driver is named (SDL_AUDIODRIVER=dummy in tests).
    AudioOutput audio;
    if (!options.headless || std::getenv("SDL_AUDIODRIVER")) audio.Open();
    SoundSet sounds(audio);
    engine.onApplicationPause.Subscribe([&audio](bool paused) { audio.SetPaused(paused); });

    DemoOptions demo;
    demo.seed = options.seed.value_or(1);
    demo.shuffle = !options.noShuffle;
    demo.locale = options.locale.empty() ? engine.GetDevice().Language() : options.locale;
    demo.clockText = Clock::Now().ToString("yyyy-MM-dd HH:mm");
    DemoScene scene(engine.Root(), demo, &sounds);

    int code = 0;
    if (options.headless) {
        ScriptRunner runner(engine, renderer.get());
        if (!commands.empty()) {
            code = runner.Run(commands);
            if (code != 0) std::fprintf(stderr, "korvel: %s\n", runner.Message().c_str());
        }
        int frames = options.frames >= 0 ? options.frames : (commands.empty() ? 1 : 0);
        if (code == 0 && !runner.QuitRequested())
            for (int i = 0; i < frames; ++i)
                engine.Step();
        if (engine.FrameCount() == 0) engine.Step(); // a screenshot needs a drawn frame
        if (code == 0 && !options.screenshot.empty() && !renderer->SaveScreenshot(options.screenshot))
            code = 1;
    } else {
        ScriptRunner runner(engine, renderer.get());
        if (!commands.empty()) {
            code = runner.Run(commands);
            if (code != 0) std::fprintf(stderr, "korvel: %s\n", runner.Message().c_str());
        }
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
            engine.Step();
            if (!renderer->LastScreenshotOk()) code = 1;
        }
    }
    return code;
}

} // namespace korvel
