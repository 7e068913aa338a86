#pragma once
// The screens-and-dialogs interface on an engine with the headless software renderer at
// 1080 x 1920, its string tables and themes, in a data folder of its own: what the busiest-
// frame benchmarks time, one frame at a time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/DialogList.h"
#include "localization/Loc.h"
#include "platform/Engine.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"

namespace korvel {

// The busiest frame of each opening, the first apart from the rest: the first opening makes
// every text and picture, which later ones find ready, and an average hides it.
struct Openings {
    std::vector<double> seconds;
    void Add(double slowest) { seconds.push_back(slowest); }
    void Report(benchmark::State& state) const {
        if (seconds.empty()) return;
        state.counters["first_ms"] = seconds.front() * 1000;
        if (seconds.size() < 2) return;
        double sum = std::accumulate(seconds.begin() + 1, seconds.end(), 0.0);
        state.counters["repeat_mean_ms"] = sum / double(seconds.size() - 1) * 1000;
        state.counters["repeat_worst_ms"] = *std::max_element(seconds.begin() + 1, seconds.end()) * 1000;
    }
};

class InterfaceRig {
public:
    explicit InterfaceRig(const std::string& folderName)
        : folder(std::filesystem::temp_directory_path() / folderName) {
        std::filesystem::create_directories(folder);
        EngineOptions options;
        options.dataFolder = folder.string();
        engine = std::make_unique<Engine>(options);
        renderer = Renderer::CreateHeadless(1080, 1920);
        tree = std::make_unique<RendererTree>(*renderer);
        engine->SetFrameDrawer([this](Node& root) { tree->DrawFrame(root); });
        tables.Initialize("en");
        Loc::MAIN_TABLE = "Korvel";
        Node& root = engine->Root();
        Node* layers[5];
        const char* names[] = {"screens", "navigationBar", "dialogs", "fader", "overlay"};
        for (int i = 0; i < 5; ++i) {
            layers[i] = &root.AddChild(names[i]);
            layers[i]->Stretch();
        }
        InterfaceOptions withDialogs;
        withDialogs.dialogs = DialogList({});
        ui = BuildInterface(*engine, *layers[0], *layers[1], *layers[2], *layers[3], *layers[4],
                            std::move(withDialogs));
    }
    ~InterfaceRig() {
        ui.reset();
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    InterfaceRig(const InterfaceRig&) = delete;
    InterfaceRig& operator=(const InterfaceRig&) = delete;

    // Seconds one frame took.
    double Step() {
        auto start = std::chrono::steady_clock::now();
        engine->Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Seconds of the slowest frame until `done`.
    template <class F> double SlowestUntil(F done) {
        double slowest = 0;
        for (int guard = 0; guard < 1000 && !done(); ++guard)
            slowest = std::max(slowest, Step());
        return slowest;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    LocalizationTables tables{std::string(KORVEL_SOURCE_ASSETS) + "/loc"};
    ThemeController theme{ThemeController::AuthoredThemes()};
    std::unique_ptr<Interface> ui;
};

} // namespace korvel
