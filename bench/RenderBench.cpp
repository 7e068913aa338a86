// One frame of a 10 x 10 board (rounded-rect tiles with number labels) at 1080 x 1920 on
// the software renderer: the steady frame (textures cached) and the first frame (every
// shape and string rasterised).

#include "platform/BlurredStill.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace korvel {
namespace {

std::unique_ptr<Node> BoardOf100Tiles() {
    auto root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {1080, 1920};
    const float pad = 30, gap = 10, cell = (1080 - 2 * pad - 9 * gap) / 10;
    for (int i = 0; i < 100; ++i) {
        Node& tile = root->AddChild("tiles[" + std::to_string(i) + "]");
        tile.anchorMin = tile.anchorMax = {0, 1};
        tile.pivot = {0, 1};
        tile.anchoredPosition = {pad + (i % 10) * (cell + gap), -(420 + (i / 10) * (cell + gap))};
        tile.sizeDelta = {cell, cell};
        auto& image = tile.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 14;
        image.color = Color::FromHex(i % 2 ? 0xffc93c : 0xff8a5c);
        Node& label = tile.AddChild("label");
        label.Stretch();
        auto& text = label.Add<Text>();
        text.text = std::to_string(i + 1);
        text.font = "NotoSans-Bold";
        text.fontSize = 44;
        text.color = Color::FromHex(0x1d2540);
    }
    return root;
}

void BM_FrameOf100Tiles(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = BoardOf100Tiles();
    tree.DrawFrame(*root); // fills the caches
    for (auto _ : state) {
        tree.DrawFrame(*root);
        benchmark::ClobberMemory();
    }
    state.counters["textures"] = static_cast<double>(renderer->TextureCount());
}
BENCHMARK(BM_FrameOf100Tiles)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOf100Tiles(benchmark::State& state) {
    auto root = BoardOf100Tiles();
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = Renderer::CreateHeadless(1080, 1920);
        RendererTree tree(*renderer);
        state.ResumeTiming();
        tree.DrawFrame(*root);
        benchmark::ClobberMemory();
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameOf100Tiles)->Unit(benchmark::kMillisecond);

// One translucent solid over the whole output (a fade or a dialog's dim backdrop), on its
// own: the frame around it is cleared and nothing else is drawn.
void BM_TranslucentScreenFill(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    ShapeStyle solid;
    for (auto _ : state) {
        renderer->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        renderer->DrawShape(solid, {0, 0, 1080, 1920}, {0, 0, 0, 0.6f});
        renderer->EndFrame();
    }
}
BENCHMARK(BM_TranslucentScreenFill)->Unit(benchmark::kMillisecond);

// The blurred still of a dialog drawn over the whole output: state.range(0) is its alpha in
// percent (fading in, or at rest when 100).
void BM_BlurredStillOverScreen(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = BoardOf100Tiles();
    tree.DrawFrame(*root);
    DrawRect screen{0, 0, 1080, 1920};
    TextureHandle still = BlurredStill::MakeStill(*renderer, screen, BlurSettings{});
    DrawColor tint{1, 1, 1, state.range(0) / 100.0f};
    for (auto _ : state) {
        renderer->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        renderer->DrawTexture(still, screen, tint);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_BlurredStillOverScreen)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
