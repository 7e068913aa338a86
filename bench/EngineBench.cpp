// One engine frame of a busy scene: 1,000 nodes (images, labels, buttons, a 10 x 10 grid
// laid out every frame) and 200 running tweens, on the virtual clock with no drawing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"

namespace korvel {
namespace {

// The constructor builds the whole tree and starts the tweens, so a benchmark only has to step the
// engine. `nodes` counts what is added below the root, not the root itself.
struct BusyScene {
    std::string folder = (std::filesystem::temp_directory_path() / "korvel-engine-bench").string();
    std::unique_ptr<Engine> engine;
    int nodes = 0;

    BusyScene(int nodeCount, int tweenCount) {
        LogStream::SetConsoleEcho(false);
        EngineOptions options;
        options.dataFolder = folder;
        engine = std::make_unique<Engine>(options);
        Node& root = engine->Root();

        // A 10 x 10 grid laid out each frame, like a board.
        Node& board = root.AddChild("Board");
        board.sizeDelta = {1000, 1000};
        auto& grid = board.Add<GridLayout>();
        grid.columns = 10;
        grid.fitToHolder = true;
        ++nodes;
        // Tiles first, then buttons: the order in which tweens are handed out below.
        std::vector<Node*> animated;
        for (int i = 0; i < 100; ++i, ++nodes) {
            Node& tile = board.AddChild("tile" + std::to_string(i));
            tile.Add<Image>().shape = ImageShape::RoundedRect;
            animated.push_back(&tile);
        }
        // Panels of buttons with labels fill the rest.
        int panel = 0;
        // A full panel adds 41 nodes: itself, 20 buttons and 20 labels. With 1000 asked for, the
        // board takes 101, 21 full panels reach 962, and the last panel stops at its 19th button,
        // which gets no label. A count below 101 still yields the whole board.
        while (nodes < nodeCount) {
            Node& p = root.AddChild("Panel" + std::to_string(panel++));
            p.Add<Group>();
            ++nodes;
            for (int i = 0; i < 20 && nodes < nodeCount; ++i) {
                Node& button = p.AddChild("button" + std::to_string(i));
                button.anchoredPosition = {static_cast<float>(i * 10), static_cast<float>(panel * 5)};
                button.Add<Image>();
                button.Add<Button>();
                ++nodes;
                animated.push_back(&button);
                if (nodes < nodeCount) {
                    button.AddChild("label").Add<Text>().text = "Label";
                    ++nodes;
                }
            }
        }
        // Endless loops keep the load the same on each frame. The index wraps when there are more
        // tweens than targets; 200 tweens over 539 targets reach the 100 tiles and the first 100
        // buttons, one each.
        for (int i = 0; i < tweenCount; ++i) {
            Node& target = *animated[static_cast<size_t>(i) % animated.size()];
            if (i % 2)
                Tween::Scale(target, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
            else
                Tween::AnchoredMove(target, {300, 300}, 0.75f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
        }
    }
    // The engine goes first, while its data folder still exists. The error_code overload keeps a
    // failed delete from throwing out of the destructor.
    ~BusyScene() {
        engine.reset();
        FileSystem::ClearDataFolder();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        LogStream::SetConsoleEcho(true);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    // Built before the loop, so setup is not timed.
    BusyScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        scene.engine->Step();
    state.counters["nodes"] = scene.nodes;
    state.counters["tweens"] = static_cast<double>(scene.engine->GetTweens().ActiveCount());
}
// The arguments are the node count, then the tween count.
BENCHMARK(BM_EngineFrame)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvel
