// The busiest frame of a screen switch (home → statistics and back, fade halves of
// 0.55 s) and of a dialog opening (the alert), at 1080 x 1920 on the software renderer:
// each iteration is one whole switch or opening, timed frame by frame (input, routines,
// tweens, layout and the draw), and reports its slowest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "localization/Loc.h"
#include "platform/Engine.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "themes/ThemeController.h"
#include "ui/AlertPopup.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

class UiScene {
public:
    UiScene() : folder(std::filesystem::temp_directory_path() / "korvel-ui-bench") {
        std::filesystem::create_directories(folder);
        EngineOptions options;
        options.dataFolder = folder.string();
        engine = std::make_unique<Engine>(options);
        renderer = Renderer::CreateHeadless(1080, 1920);
        tree = std::make_unique<RendererTree>(*renderer);
        engine->SetFrameDrawer([this](Node& root) { tree->DrawFrame(root); });
        tables.Initialize("en");
        Loc::MAIN_TABLE = "Korvel";
        Node& root = engine->Root();
        Node* layers[5];
        const char* names[] = {"screens", "navigationBar", "dialogs", "fader", "overlay"};
        for (int i = 0; i < 5; ++i) {
            layers[i] = &root.AddChild(names[i]);
            layers[i]->Stretch();
        }
        ui = BuildInterface(*engine, *layers[0], *layers[1], *layers[2], *layers[3], *layers[4]);
        GameScene::SceneChangeTime = [] { return 0.55f; };
        Switch(GameScene::MAIN);
        Step(); // every cache filled once
    }
    ~UiScene() {
        ui.reset();
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    // Seconds of the slowest frame until `done`.
    template <class F> double SlowestUntil(F done) {
        double slowest = 0;
        for (int guard = 0; guard < 1000 && !done(); ++guard)
            slowest = std::max(slowest, Step());
        return slowest;
    }
    double Switch(const char* scene) {
        GameScene::ChangeTo(scene);
        return SlowestUntil([] { return !GameScene::IsChanging(); });
    }
    double Step() {
        auto start = std::chrono::steady_clock::now();
        engine->Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    LocalizationTables tables{std::string(KORVEL_SOURCE_ASSETS) + "/loc"};
    ThemeController theme{ThemeController::AuthoredThemes()};
    std::unique_ptr<Interface> ui;
};

void BM_ScreenSwitchBusiestFrame(benchmark::State& state) {
    UiScene scene;
    bool toStats = true;
    for (auto _ : state) {
        state.SetIterationTime(scene.Switch(toStats ? GameScene::STATS : GameScene::MAIN));
        toStats = !toStats;
    }
}
BENCHMARK(BM_ScreenSwitchBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DialogOpenBusiestFrame(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        Popup::OpenByType<AlertPopup>([](AlertPopup& a) { a.Setup("alert_no_connection", nullptr); });
        AlertPopup* alert = Popup::GetByType<AlertPopup>();
        double slowest = scene.SlowestUntil([alert] { return !alert->IsOpening(); });
        state.SetIterationTime(slowest);
        state.PauseTiming();
        alert->CloseDialog(true);
        scene.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialogOpenBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace korvel
