// The result dialog after a win at 1080 x 1920 on the software renderer: each iteration
// opens it and runs its reveal with the confetti flying (2.5 s of frames: input, tweens,
// particles, layout and the draw), and reports the slowest frame. The first frame also
// reads back and shrinks the screen behind for the blurred still (the second blurs and
// stretches it); "slowest_after_still_ms" leaves the first frame out.
// The first opening also rasterises every text and picture of the dialog, so that counter
// is the first opening's; "typical_after_still_ms" is the median opening's slowest frame
// after the still. "first_ms" is the first opening's slowest frame, still included;
// "repeat_mean_ms" and "repeat_worst_ms" the later openings'.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "InterfaceRig.h"
#include "ads/NullAdvertising.h"
#include "board/Level.h"
#include "game/CompletePopup.h"
#include "game/CompletionFlow.h"
#include "platform/Text.h"
#include "services/NullRatingPrompt.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

struct ResultScene : InterfaceRig {
    ResultScene() : InterfaceRig("korvel-complete-bench") {
        GameScene::ChangeTo(GameScene::PLAY, true);
        for (int i = 0; i < 10; ++i)
            engine->Step();
        level->difficulty = Difficulty::Expert;
        level->moves = 348;
        level->time = 4012;
    }
    std::shared_ptr<Level> level = std::make_shared<Level>();
    NullAdvertising ads;
    NullRatingPrompt rating;
};

void BM_ResultRevealBusiestFrame(benchmark::State& state) {
    ResultScene scene;
    double afterStill = 0;
    std::vector<double> afterStillEach;
    Openings openings;
    for (auto _ : state) {
        CompletionFlow(scene.ads, scene.rating).ShowComplete(scene.level);
        // No game root here, so no record: the figures are filled as a record would.
        if (CompletePopup* popup = Popup::GetByType<CompletePopup>()) {
            popup->timerText->text = "1:06:52";
            popup->bestTimerText->text = "1:02:05";
            popup->moveCounterText->text = "348";
            popup->fewestMovesCounterText->text = "212";
        }
        double slowest = scene.Step();
        double rest = 0;
        for (int frame = 1; frame < 150; ++frame)
            rest = std::max(rest, scene.Step());
        state.SetIterationTime(std::max(slowest, rest));
        openings.Add(std::max(slowest, rest));
        afterStill = std::max(afterStill, rest);
        afterStillEach.push_back(rest);
        state.PauseTiming();
        Popup::CloseByType<CompletePopup>(true);
        scene.Step();
        state.ResumeTiming();
    }
    openings.Report(state);
    state.counters["slowest_after_still_ms"] = afterStill * 1000;
    if (!afterStillEach.empty()) {
        auto middle = afterStillEach.begin() + static_cast<long>(afterStillEach.size() / 2);
        std::nth_element(afterStillEach.begin(), middle, afterStillEach.end());
        state.counters["typical_after_still_ms"] = *middle * 1000;
    }
}
BENCHMARK(BM_ResultRevealBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace korvel
