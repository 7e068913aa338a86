// The busiest frame of the daily screen: entering it from home (the pager builds its pages,
// two months of 42 cells with medals and rings, behind the fade) and paging one month with
// the month buttons, on the whole app at 1080 x 1920 with the software renderer drawing every
// frame. Three months of progress stand in the save. The time reported is the slowest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "services/NullConsent.h"
#include "app/InterfaceStartupHost.h"
#include "app/KorvelApp.h"
#include "core/Wallet.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "startup/GameController.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"

namespace korvel {
namespace {

class DailyRig {
public:
    DailyRig() : folder(std::filesystem::temp_directory_path() / "korvel-daily-bench") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Clock::Set(DateTime(2026, 3, 20, 10));
        renderer = Renderer::CreateHeadless(1080, 1920);
        tree = std::make_unique<RendererTree>(*renderer);
        KorvelAppSetup setup;
        setup.engine.virtualClock = true;
        setup.engine.dataFolder = folder.string();
        setup.engine.screenWidth = 1080;
        setup.engine.screenHeight = 1920;
        setup.gameInterface = true; // the root builds the interface and its screens
        setup.services.consent = std::make_unique<NullConsent>(); // accepted before: start-up goes on to home
        app = std::make_unique<KorvelApp>(std::move(setup));
        Engine& engine = app->GetEngine();
        engine.SetFrameDrawer([this](Node& root) { tree->DrawFrame(root); });
        ui = app->GetInterface();
        for (int i = 0; i < 600 && !GameController::Loaded(); ++i)
            engine.Step();
        Wallet::Set("tutorial.scene.daily", 1);
        DailyController& daily = *DailyController::Instance();
        // January and February with most days solved (no month complete: no award dialog),
        // March up to today with a started day among them.
        for (int month = 1; month <= 3; ++month)
            for (int day = 1; day <= (month == 3 ? 19 : 27); ++day) {
                daily.CalculateDailyLevel(2026, month, day);
                if (day % 5 != 0) daily.PuzzleSolved();
            }
        GameScene::ChangeTo(GameScene::MAIN);
        Settle();
    }
    ~DailyRig() {
        app.reset();
        Clock::Reset();
        std::filesystem::remove_all(folder);
    }

    double Step() {
        auto start = std::chrono::steady_clock::now();
        app->GetEngine().Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The slowest frame of `frames` frames.
    double Slowest(int frames) {
        double slowest = 0;
        for (int i = 0; i < frames; ++i)
            slowest = std::max(slowest, Step());
        return slowest;
    }
    void Settle() {
        for (int i = 0; i < 600 && GameScene::IsChanging(); ++i)
            app->GetEngine().Step();
        for (int i = 0; i < 30; ++i)
            app->GetEngine().Step();
    }
    DailySceneHandler& Screen() { return *ui->Screen<DailySceneHandler>(); }

    std::filesystem::path folder;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    std::unique_ptr<KorvelApp> app;
    ThemeController themes{ThemeController::AuthoredThemes()};
    Interface* ui = nullptr;
};

void BM_DailyEnterBusiestFrame(benchmark::State& state) {
    DailyRig rig;
    for (auto _ : state) {
        GameScene::ChangeTo(GameScene::DAILY);
        double slowest = rig.Slowest(90); // the whole fade and the pages' build
        state.SetIterationTime(slowest);
        GameScene::ChangeTo(GameScene::MAIN);
        rig.Settle();
    }
}
BENCHMARK(BM_DailyEnterBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The first entry of a run, on a fresh app: the pages built at start-up are filled.
void BM_DailyFirstEnterBusiestFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<DailyRig>();
        state.ResumeTiming();
        GameScene::ChangeTo(GameScene::DAILY);
        state.SetIterationTime(rig->Slowest(90));
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyFirstEnterBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DailyPageMonthBusiestFrame(benchmark::State& state) {
    DailyRig rig;
    GameScene::ChangeTo(GameScene::DAILY);
    rig.Settle();
    bool back = true;
    for (auto _ : state) {
        Button* button = back ? rig.Screen().buttonPreviousMonth : rig.Screen().buttonNextMonth;
        rig.app->GetEngine().GetInput().Tap(button->GetNode());
        double slowest = rig.Slowest(30); // the 0.133 s move, the new page's fill, the fades
        state.SetIterationTime(slowest);
        back = !back;
    }
}
BENCHMARK(BM_DailyPageMonthBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace korvel
