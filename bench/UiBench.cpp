// The busiest frame of a screen switch (home → statistics and back, fade halves of
// 0.55 s) and of a dialog opening (the alert), at 1080 x 1920 on the software renderer:
// each iteration is one whole switch or opening, timed frame by frame (input, routines,
// tweens, layout and the draw), and reports its slowest frame; "first_ms" is the first
// opening's (the statistics screen's first switch), "repeat_mean_ms" and "repeat_worst_ms" the rest.

#include <benchmark/benchmark.h>

#include "InterfaceRig.h"
#include "ui/AlertPopup.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

class UiScene : public InterfaceRig {
public:
    UiScene() : InterfaceRig("korvel-ui-bench") {
        GameScene::SetChangeTime(0.55f);
        Switch(GameScene::MAIN);
        Step(); // every cache filled once
    }
    double Switch(const char* scene) {
        GameScene::ChangeTo(scene);
        // The change may start a frame later: its first frames count too.
        double slowest = Step();
        for (int i = 0; i < 10 && !GameScene::IsChanging(); ++i)
            slowest = std::max(slowest, Step());
        return std::max(slowest, SlowestUntil([] { return !GameScene::IsChanging(); }));
    }
};

void BM_ScreenSwitchBusiestFrame(benchmark::State& state) {
    UiScene scene;
    bool toStats = true;
    Openings toStatistics;
    for (auto _ : state) {
        double slowest = scene.Switch(toStats ? GameScene::STATS : GameScene::MAIN);
        state.SetIterationTime(slowest);
        if (toStats) toStatistics.Add(slowest);
        toStats = !toStats;
    }
    toStatistics.Report(state); // the switches to the statistics screen
}
BENCHMARK(BM_ScreenSwitchBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DialogOpenBusiestFrame(benchmark::State& state) {
    UiScene scene;
    Openings openings;
    for (auto _ : state) {
        Popup::OpenByType<AlertPopup>([](AlertPopup& a) { a.Setup("alert_no_connection", nullptr); });
        AlertPopup* alert = Popup::GetByType<AlertPopup>();
        double slowest = std::max(scene.Step(), scene.SlowestUntil([alert] { return !alert->IsOpening(); }));
        state.SetIterationTime(slowest);
        openings.Add(slowest);
        state.PauseTiming();
        alert->CloseDialog(true);
        scene.Step();
        state.ResumeTiming();
    }
    openings.Report(state);
}
BENCHMARK(BM_DialogOpenBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace korvel
