// The effects on the software renderer at 1080 x 1920: taking the blurred still behind a
// dialog (read back, shrink, blur, upload), and a frame with 500 confetti particles in
// flight (simulation step and drawing, the frame's clear included).

#include "platform/BlurredStill.h"
#include "platform/BoxBlur.h"
#include "platform/CircleReveal.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleEmitter.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace korvel {
namespace {

std::unique_ptr<Node> CanvasRoot() {
    auto root = std::make_unique<Node>("Root");
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {1080, 1920};
    return root;
}

// A screen with something on it: rows of rounded cards.
std::unique_ptr<Node> BusyScreen() {
    auto root = CanvasRoot();
    for (int i = 0; i < 24; ++i) {
        Node& card = root->AddChild("card");
        card.anchorMin = card.anchorMax = {0, 1};
        card.pivot = {0, 1};
        card.anchoredPosition = {48.0f + (i % 3) * 336, -(96.0f + (i / 3) * 220)};
        card.sizeDelta = {312, 196};
        auto& image = card.Add<Image>();
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 48;
        image.color = Color::FromHex(i % 2 ? 0xffc93c : 0x5f7fff);
    }
    return root;
}

void BM_BlurredStill1080x1920(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = BusyScreen();
    tree.DrawFrame(*root);
    DrawRect screen{0, 0, 1080, 1920};
    BlurSettings settings;
    for (auto _ : state) {
        TextureHandle still = BlurredStill::MakeStill(*renderer, screen, settings);
        benchmark::DoNotOptimize(still.Valid());
    }
}
BENCHMARK(BM_BlurredStill1080x1920)->Unit(benchmark::kMillisecond);

// The blur alone, on pixels already read back.
void BM_BoxBlurOf1080x1920(benchmark::State& state) {
    std::vector<uint32_t> frame(1080 * 1920);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    std::vector<uint32_t> small;
    BlurSettings settings;
    int w = 0, h = 0;
    for (auto _ : state) {
        BoxBlur::Downsample(frame.data(), 1080, 1920, settings.downsample, small, w, h);
        BoxBlur::Blur(small, w, h, settings.radius, settings.passes);
        benchmark::DoNotOptimize(small.data());
    }
}
BENCHMARK(BM_BoxBlurOf1080x1920)->Unit(benchmark::kMillisecond);

// state.range(0): 1 when every particle fades out through its alpha (as a result dialog's
// hide does), which the software renderer blends several times slower.
void BM_FrameOf500Confetti(benchmark::State& state) {
    const bool fading = state.range(0) != 0;
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = CanvasRoot();
    Node& node = root->AddChild("confetti");
    node.sizeDelta = {900, 20};
    node.anchoredPosition = {0, -300};
    auto& fx = node.Add<ParticleEmitter>([&](ParticleEmitter& e) {
        e.settings = ParticleSettings::Confetti({Color::FromHex(0xff5a5f), Color::FromHex(0xffc93c),
                                                 Color::FromHex(0x5f7fff), Color::FromHex(0x3ddc97),
                                                 Color::FromHex(0xb084f5)});
        e.settings.bursts = {{0, 500}};
        e.settings.lifetime = {60, 60}; // none dies during a run of the benchmark
        if (fading) {
            e.settings.endColor = Color::White().WithAlpha(0);
            e.settings.overLifeStart = 0;
            e.settings.lifetime = {2, 2};
        }
    });
    auto restart = [&] {
        fx.Stop(true);
        fx.Play();
        for (int i = 0; i < 20; ++i) // spread out, as a third of a second after the burst
            fx.Simulate(1 / 60.0f);
    };
    restart();
    tree.DrawFrame(*root); // the turned pieces are rasterised once
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 90 == 0) { // keep them on screen: start the burst over
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        fx.Simulate(1 / 60.0f);
        tree.DrawFrame(*root);
    }
    state.counters["particles"] = static_cast<double>(fx.AliveCount());
    state.counters["textures"] = static_cast<double>(renderer->TextureCount());
}
BENCHMARK(BM_FrameOf500Confetti)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of a full-screen circle reveal under way (its radius changes every frame).
void BM_FrameOfCircleReveal(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = CanvasRoot();
    Node& backdrop = root->AddChild("backgroundEffect");
    backdrop.Stretch();
    auto& reveal = backdrop.Add<CircleReveal>();
    reveal.material->SetFloat(CircleReveal::WIDTH, 1.080f);
    reveal.material->SetFloat(CircleReveal::HEIGHT, 1.920f);
    int frame = 0;
    for (auto _ : state) {
        reveal.material->SetFloat(CircleReveal::OFFSET, (frame++ % 90) / 90.0f);
        tree.DrawFrame(*root);
    }
}
BENCHMARK(BM_FrameOfCircleReveal)->Unit(benchmark::kMillisecond);

// The empty frame the confetti frame is drawn on, for comparison.
void BM_EmptyFrame(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    RendererTree tree(*renderer);
    auto root = CanvasRoot();
    for (auto _ : state)
        tree.DrawFrame(*root);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
