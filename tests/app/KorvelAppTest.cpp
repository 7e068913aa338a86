// The application root, run in this process: its layers, its game root and save, the
// screen fit, and what only shows inside the process (the shared random source).

#include "app/KorvelApp.h"
#include "board/SeededRandom.h"
#include "save/DataController.h"
#include "startup/GameController.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Node.h"
#include "platform/SafeAreaFitter.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"
#include "ui/UiApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace korvel {
namespace {

std::vector<int> SharedDraws() {
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(SeededRandom::Shared().Range(0, 1000));
    return draws;
}

TEST(KorvelAppSeed, SeedReseedsTheBoardsSharedRandomSource) {
    TempFolder temp;
    auto run = [&](const std::string& seed) {
        return KorvelApp::Main(
            {"--headless", "--frames", "2", "--seed", seed, "--data-dir", temp.File("data")});
    };
    ASSERT_EQ(run("7"), 0);
    std::vector<int> seven = SharedDraws();
    SharedDraws(); // the source moves on between runs…
    ASSERT_EQ(run("7"), 0);
    EXPECT_EQ(SharedDraws(), seven); // …and the same seed starts it over
    ASSERT_EQ(run("8"), 0);
    EXPECT_NE(SharedDraws(), seven);
    ASSERT_EQ(run("4294967303"), 0); // 2^32 + 7: the high bits count too
    EXPECT_NE(SharedDraws(), seven);
}

TEST(KorvelAppLayers, StackInOrderAndADialogIsFoundBeforeAScreen) {
    TestApp app;
    std::vector<std::string> names;
    for (const auto& child : app.Root().Children())
        names.push_back(child->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Screens", "NavigationBar", "Dialogs", "Fader", "Overlay"}));

    KorvelApp& root = app.App();
    Node& onScreen = root.Screens().AddChild("MainScene").AddChild("buttonClose");
    Node& inDialog = root.Dialogs().AddChild("SettingsPopup").AddChild("buttonClose");
    Node& elsewhere = app.Root().AddChild("LooseNode");
    EXPECT_EQ(app.Find("buttonClose"), &inDialog);
    EXPECT_EQ(app.Find("MainScene/buttonClose"), &onScreen);
    EXPECT_EQ(app.Find("LooseNode"), &elsewhere); // outside the layers, still found

    root.AddStateWriter([](KorvelApp::Json& state) { state["moves"] = 3; });
    root.Dialogs().AddChild("RatePopup").SetActive(false); // a closed dialog is not listed
    KorvelApp::Json state = root.State();
    EXPECT_EQ(state["screen"], "MainScene");
    EXPECT_EQ(state["dialogs"], KorvelApp::Json::array({"SettingsPopup"}));
    EXPECT_EQ(state["moves"], 3);
}

TEST(KorvelAppSave, TheSaveIsReadAtStartUpAndWrittenOnPauseAndOnQuit) {
    TempFolder temp;
    KorvelAppSetup setup;
    setup.engine.dataFolder = temp.File("data");
    auto start = [&] {
        KorvelAppSetup fresh;
        fresh.engine = setup.engine;
        auto app = std::make_unique<KorvelApp>(std::move(fresh));
        // Start-up waits for a worker thread: real pauses between frames, however busy.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!GameController::Loaded() && std::chrono::steady_clock::now() < until) {
            app->GetEngine().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(GameController::Loaded());
        return app;
    };
    {
        auto app = start();
        EXPECT_EQ(app->Game(), GameController::Current());
        Wallet::Set("stats.game.total", 4);
        app->Quit();
    }
    {
        auto app = start();
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), 4); // read back at start-up
        Wallet::Set("stats.game.total", 9);
        app->GetEngine().SetPaused(true); // the app goes to the background: written
    }
    {
        auto app = start();
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), 9);
    }
    FileSystem::ClearDataFolder();
}

struct Fit {
    const char* shape;
    int width, height;
    float match;
    float canvasWidth, canvasHeight;
};

// A phone taller than the reference lengthens the canvas (its height fills the screen);
// a tablet keeps the reference height and lays out wider.
const Fit FITS[] = {
    {"reference phone", 1080, 1920, 0.5625f, 1080, 1920},
    {"tall phone", 1080, 2400, 0.5625f, 952.73f, 2117.2f},
    {"tablet", 1536, 2048, 1.0f, 1440, 1920},
    {"square-ish, 0.6 wide", 1200, 2000, 1.0f, 1152, 1920},
};

TEST(KorvelAppScreenFit, TheCanvasTakesTheScreensShape) {
    for (const auto& fit : FITS) {
        SCOPED_TRACE(fit.shape);
        EXPECT_EQ(KorvelApp::ScreenMatch(static_cast<float>(fit.width), static_cast<float>(fit.height)),
                  fit.match);
        TestAppOptions options;
        options.engine.screenWidth = fit.width;
        options.engine.screenHeight = fit.height;
        TestApp app({}, options);
        Vec2 canvas = app.GetEngine().CanvasSize();
        EXPECT_NEAR(canvas.x, fit.canvasWidth, 0.5);
        EXPECT_NEAR(canvas.y, fit.canvasHeight, 0.5);
        EXPECT_NEAR(canvas.x / canvas.y, static_cast<float>(fit.width) / fit.height, 1e-4); // no bars
        EXPECT_EQ(app.App().Screens().WorldRect().Size(), canvas); // the layers fill it
    }
}

TEST(KorvelAppScreenFit, TheSafeAreaFitterKeepsANodeClearOfTheNotchAndTheBar) {
    TestAppOptions options;
    options.engine.screenWidth = 1080;
    options.engine.screenHeight = 2400;
    TestApp app({}, options);
    Device& device = app.GetEngine().GetDevice();
    device.SetSafeArea({0, 60, 1080, 2400 - 60 - 120}); // a home bar below, a notch above
    Node& panel = app.App().Dialogs().AddChild("Panel");
    panel.Add<SafeAreaFitter>().Fit(device);
    Rect rect = panel.WorldRect();
    Vec2 canvas = app.GetEngine().CanvasSize();
    EXPECT_NEAR(rect.Bottom(), canvas.y * 60 / 2400, 0.01);
    EXPECT_NEAR(rect.Top(), canvas.y * (2400 - 120) / 2400.0f, 0.01);
    EXPECT_NEAR(rect.width, canvas.x, 0.01);

    device.SetSafeArea({-50, -50, 5000, 5000}); // beyond the screen: cut to it
    panel.Get<SafeAreaFitter>()->Fit(device);
    EXPECT_EQ(panel.WorldRect().Size(), canvas);
}

// Pictures to look at, and a check that no band of black bars frames the canvas.
TEST(KorvelAppScreenFit, TheHomeScreenFillsPhoneShapesWithoutBars) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(folder);
    for (int height : {1920, 2400}) {
        SCOPED_TRACE(height);
        TestAppOptions options;
        options.engine.screenWidth = 1080;
        options.engine.screenHeight = height;
        options.gameInterface = true;
        TestApp app({}, options);
        ASSERT_TRUE(RunUntilStarted(app));
        Screenshot shot = app.Capture();
        ASSERT_EQ(shot.Height(), height);
        for (int y : {0, height - 1}) {
            Pixel p = shot.At(540, y);
            EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "black bar at row " << y;
        }
        EXPECT_TRUE(shot.SavePng(folder + "/root_1080x" + std::to_string(height) + ".png"));
    }
}

} // namespace
} // namespace korvel
