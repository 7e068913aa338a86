// The busiest frame of a screen switch (home → statistics and back, fade halves of
// 0.55 s) and of a dialog opening (the alert), at 1080 x 1920 on the software renderer:
// each iteration is one whole switch or opening, timed frame by frame (input, routines,
// tweens, layout and the draw), and reports its slowest frame.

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
        return SlowestUntil([] { return !GameScene::IsChanging(); });
    }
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
