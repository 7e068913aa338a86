// Peak memory of the process during a 10 x 10 game: the whole app (game root with its save,
// the interface with every screen, the sound set, the software renderer drawing each
// 1080 x 1920 frame) plays one board for a minute of frames, a tap beside the blank every
// few frames. Run it alone (--benchmark_filter=BM_PlayTenByTen) so that no other benchmark
// raises the peak; the counter "peak_rss_MB" is the process's peak resident set.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <random>

#include "services/NullConsent.h"
#include "app/InterfaceStartupHost.h"
#include "app/KorvelApp.h"
#include "board/BaseTile.h"
#include "board/KorvelData.h"
#include "board/PuzzleController.h"
#include "startup/GameController.h"
#include "core/Wallet.h"
#include "game/PlaySceneHandler.h"
#include "localization/Loc.h"
#include "platform/Input.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "records/GameStats.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"

namespace korvel {
namespace {

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_PlayTenByTen(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvel-play-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    KorvelAppSetup setup;
    setup.engine.virtualClock = true;
    setup.engine.dataFolder = folder.string();
    setup.engine.screenWidth = 1080;
    setup.engine.screenHeight = 1920;
    setup.sounds = true;
    setup.gameInterface = true;
    setup.services.consent = std::make_unique<NullConsent>(); // accepted before: start-up goes on to home
    auto app = std::make_unique<KorvelApp>(std::move(setup));
    Engine& engine = app->GetEngine();
    engine.SetFrameDrawer([&tree](Node& root) { tree.DrawFrame(root); });
    PlaySceneHandler& play = *app->GetInterface()->Screen<PlaySceneHandler>();
    for (int i = 0; i < 600 && !GameController::Loaded(); ++i)
        engine.Step();
    Wallet::Set("tutorial.game.classic", 1);

    std::mt19937 random(7);
    for (auto _ : state) {
        GameStats& stats = *GameStats::Instance();
        stats.currentLevel = stats.GetLevelByIndex(7, "default");
        GameScene::ChangeTo(GameScene::PLAY);
        for (int i = 0; i < 600 && (GameScene::IsChanging() || !play.isTimerActive); ++i)
            engine.Step();
        PuzzleController& board = *play.puzzleController;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (frame % 6 == 0)
                if (auto blank = board.Model().FindBlank()) {
                    const auto& tiles = board.GetNumberMatrix();
                    Coords steps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
                    Coords step = steps[random() % 4];
                    Coords at{blank->row + step.row, blank->col + step.col};
                    if (tiles.Contains(at.row, at.col)) engine.GetInput().Tap(tiles.At(at)->GetNode());
                }
            engine.Step();
        }
        state.counters["moves"] = board.Moves();
        GameScene::ChangeTo(GameScene::MAIN);
        for (int i = 0; i < 600 && GameScene::IsChanging(); ++i)
            engine.Step();
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
    app.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayTenByTen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace korvel
