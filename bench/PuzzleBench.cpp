// The board on screen: Load of a 10 x 10 board (pieces from the pools, numbering, shuffle and
// layout), the work of one tap, and one frame of a 10 x 10 board mid-celebration at
// 1080 x 1920 on the software renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "board/BaseTile.h"
#include "board/BoardText.h"
#include "board/KorvelData.h"
#include "board/Level.h"
#include "board/PuzzleController.h"
#include "board/PuzzleControllerLayout.h"
#include "board/TweenTiles.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "themes/ThemeController.h"

namespace korvel {
namespace {

struct BoardRig {
    ThemeController themes{ThemeController::AuthoredThemes()};
    KorvelData data;
    Engine engine;
    PuzzleController* board;
    BoardRig() {
        board = &BuildPuzzleBoard(engine.Root());
        board->GetNode().sizeDelta = {984, 984};
        engine.Step(); // the layout pass sizes the holders
    }
    std::shared_ptr<Level> Level10() { return std::make_shared<Level>(BoardText::SquareTemplate(10)); }
};

void BM_PuzzleLoad10x10(benchmark::State& state) {
    BoardRig rig;
    rig.board->Load(rig.Level10()); // the pools hold a whole board from here on
    for (auto _ : state) {
        rig.board->Load(rig.Level10());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PuzzleLoad10x10)->Unit(benchmark::kMicrosecond);

// A tap on the tile beside the blank and the tap that brings it back: two moves, animations
// started, win check made. The frame that advances the tweens is not part of it.
void BM_PuzzleTap10x10(benchmark::State& state) {
    BoardRig rig;
    rig.board->Load(rig.Level10()); // scrambled: two taps there and back never solve it
    auto blank = *rig.board->Model().FindBlank();
    int side = blank.col > 0 ? -1 : 1;
    for (auto _ : state) {
        BaseTile* left = rig.board->GetNumberMatrix().At(blank.row, blank.col + side);
        rig.board->ClickToSwap(*left);
        // The frames between two taps are not the tap's work: the move ends, the runner
        // drops the finished tween.
        state.PauseTiming();
        rig.board->FinishMovesForBench();
        rig.engine.Step();
        state.ResumeTiming();
        rig.board->ClickToSwap(*left);
        state.PauseTiming();
        rig.board->FinishMovesForBench();
        rig.engine.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["moves"] = rig.board->Moves();
}
BENCHMARK(BM_PuzzleTap10x10)->Unit(benchmark::kMicrosecond);

// Frames of the wave across a solved 10 x 10 board, drawn on the software renderer.
void BM_CelebrationFrame10x10(benchmark::State& state) {
    BoardRig rig;
    rig.board->useShuffle = false;
    rig.board->Load(rig.Level10());
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    tree.DrawFrame(rig.engine.Root());
    Sequence wave;
    double at = 0;
    for (auto _ : state) {
        if (!wave.IsActive()) {
            wave = TweenTiles::Play(*rig.board, {}, {}, TweenTiles::DAILY);
            at = 0;
        }
        state.PauseTiming();
        rig.engine.Step();
        at += 1.0 / 60;
        state.ResumeTiming();
        tree.DrawFrame(rig.engine.Root());
    }
    state.counters["textures"] = static_cast<double>(renderer->TextureCount());
}
BENCHMARK(BM_CelebrationFrame10x10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
