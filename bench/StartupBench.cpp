// Start-up work, from nothing to the interactive home screen: the headless renderer and its
// fonts, the app root with everything it wires, and the frames of the start-up sequence
// until the app is loaded and the loading dialog has closed. The designed fades and waits
// are not part of it: the start-up host completes its dialog and screen steps at once, and
// frames run on the virtual clock. Headless, without an audio device. Teardown is not timed.
//
// StartupBench/FirstRun: a data folder with nothing in it (a fresh install).
// StartupBench/Returning: a save file from an earlier run is read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/KorvelApp.h"
#include "startup/GameController.h"
#include "core/Wallet.h"
#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"

using namespace korvel;

namespace {

std::filesystem::path NewFolder() {
    auto path = std::filesystem::temp_directory_path() /
                ("korvel-startup-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
    return path;
}

struct Started {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    std::unique_ptr<KorvelApp> app;
};

// What `korvel --headless` does up to the home screen it can be tapped on.
Started StartUp(const std::string& dataFolder) {
    Started s;
    s.renderer = Renderer::CreateHeadless(1080, 1920);
    s.tree = std::make_unique<RendererTree>(*s.renderer);
    KorvelAppSetup setup;
    setup.engine.virtualClock = true;
    setup.engine.dataFolder = dataFolder;
    setup.engine.screenWidth = 1080;
    setup.engine.screenHeight = 1920;
    setup.sounds = true; // synthesised on the worker; no device opened
    s.app = std::make_unique<KorvelApp>(std::move(setup));
    Engine& engine = s.app->GetEngine();
    RendererTree* tree = s.tree.get();
    engine.SetFrameDrawer([tree](Node& root) { tree->DrawFrame(root); });
    while (!GameController::Loaded() || !s.app->Game()->SceneLoaded())
        engine.Step();
    engine.Step(); // the first frame of the home screen, drawn
    return s;
}

void Shutdown(Started& s) {
    s.app->Quit();
    s.app.reset();
    s.tree.reset();
    s.renderer.reset();
}

void Run(benchmark::State& state, bool returning) {
    LogStream::SetConsoleEcho(false);
    auto folder = NewFolder();
    if (returning) {
        Started first = StartUp(folder.string());
        Wallet::Set("stats.game.total", 40);
        Shutdown(first);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        Started s = StartUp(folder.string());
        frames = static_cast<int64_t>(s.app->GetEngine().FrameCount());
        state.PauseTiming();
        Shutdown(s);
        if (!returning) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    FileSystem::ClearDataFolder();
    std::filesystem::remove_all(folder);
    LogStream::SetConsoleEcho(true);
}

void BM_StartupFirstRun(benchmark::State& state) {
    Run(state, false);
}
void BM_StartupReturning(benchmark::State& state) {
    Run(state, true);
}

} // namespace

BENCHMARK(BM_StartupFirstRun)->Name("StartupBench/FirstRun")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupReturning)->Name("StartupBench/Returning")->Unit(benchmark::kMillisecond)->MinTime(2.0);
