// The busiest frames of the statistics and awards screens at 1080 x 1920 on the software
// renderer: entering either screen (the whole switch from home, fade halves of 0.55 s), a
// page swipe on the statistics pager, and the awards list with ten years of progress
// scrolled from top to bottom and back. Each iteration reports its slowest frame; the
// screens are to keep it at 4 ms or less.

#include <benchmark/benchmark.h>

#include "InterfaceRig.h"
#include "app/InterfaceStartupHost.h"
#include "platform/ScrollRect.h"
#include "records/AwardsSceneHandler.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "records/StatsSceneHandler.h"
#include "ui/GameScene.h"
#include "ui/PageScroller.h"

namespace korvel {
namespace {

std::vector<AwardYear> TenYears() {
    std::vector<AwardYear> years;
    for (int year = 2017; year <= 2026; ++year) {
        AwardYear y{year, {}};
        for (int month = 1; month <= 12; ++month) y.months.push_back({month, month % 3 == 0, "art/awards.svg"});
        years.push_back(y);
    }
    return years;
}

class RecordsScreens : public InterfaceRig {
public:
    RecordsScreens() : InterfaceRig("korvel-records-bench") {
        InterfaceStartupHost::AddScreens(*ui);
        stats = ui->Screen<StatsSceneHandler>();
        awards = ui->Screen<AwardsSceneHandler>();
        awards->getDailyDate = [] { return TenYears(); };
        for (int d = 0; d < 8; ++d) {
            Record& record = records.TryGetOrAddRecord(Mode::Game, Difficulty(d));
            record.GamesStarted = 20 + d, record.GamesWon = 10 + d, record.BestTime = 30 + d;
            for (int i = 0; i < 50; ++i) record.times.push_back(30 + (i * 7) % 90);
        }
        GameScene::SetChangeTime(0.55f);
        Switch(GameScene::MAIN);
        Step(); // every cache filled once
    }
    double Switch(const char* scene) {
        GameScene::ChangeTo(scene);
        return SlowestUntil([] { return !GameScene::IsChanging(); });
    }

    RecordController records; // the run's records, as the app's root keeps them
    StatsSceneHandler* stats = nullptr;
    AwardsSceneHandler* awards = nullptr;
};

void EnterBusiestFrame(benchmark::State& state, const char* scene) {
    RecordsScreens screens;
    bool in = true;
    int entries = 0;
    double first = 0, later = 0;
    for (auto _ : state) {
        double frame = screens.Switch(in ? scene : GameScene::MAIN);
        state.SetIterationTime(frame);
        // The first entry draws its texts' glyphs for the first time; later ones find them.
        if (in && entries++ == 0)
            first = frame;
        else if (in)
            later = std::max(later, frame);
        in = !in;
    }
    state.counters["first_enter_ms"] = first * 1000;
    state.counters["later_enter_max_ms"] = later * 1000;
}

void BM_StatsEnterBusiestFrame(benchmark::State& state) {
    EnterBusiestFrame(state, GameScene::STATS);
}
BENCHMARK(BM_StatsEnterBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AwardsEnterBusiestFrame(benchmark::State& state) {
    EnterBusiestFrame(state, GameScene::AWARDS);
}
BENCHMARK(BM_AwardsEnterBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StatsPageSwipeBusiestFrame(benchmark::State& state) {
    RecordsScreens screens;
    screens.Switch(GameScene::STATS);
    PageScroller& pager = *screens.stats->pageScroller;
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % StatsSceneHandler::PAGE_COUNT;
        pager.JumpTo(page, Ease::OutExpo, StatsSceneHandler::TAB_MOVE);
        int frames = int(StatsSceneHandler::TAB_MOVE * 60) + 4;
        double slowest = 0;
        for (int i = 0; i < frames; ++i) slowest = std::max(slowest, screens.Step());
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_StatsPageSwipeBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_AwardsTenYearsScrollBusiestFrame(benchmark::State& state) {
    RecordsScreens screens;
    screens.Switch(GameScene::AWARDS);
    ScrollRect& list = *screens.awards->dailyScroll;
    for (auto _ : state) {
        // Top to bottom and back over two seconds of frames, the blocks recycled as they go.
        double slowest = 0;
        constexpr int FRAMES = 120;
        for (int i = 0; i <= FRAMES; ++i) {
            float along = float(i) / FRAMES;
            list.SetVerticalNormalizedPosition(along < 0.5f ? 1 - 2 * along : 2 * along - 1);
            slowest = std::max(slowest, screens.Step());
        }
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_AwardsTenYearsScrollBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace korvel
