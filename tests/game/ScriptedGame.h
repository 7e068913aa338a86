#pragma once
// The whole app (interface, start-up, save) played as a player plays it, through taps: a
// fixed clock and a seeded shuffle, so the same taps give the same games and saves. A data
// folder may be handed over, so a second run starts on what the first left.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board/BaseTile.h"
#include "board/PuzzleController.h"
#include "board/SeededRandom.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "core/UserDataIO.h"
#include "game/TutorialGamePopup.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "solver/Solver.h"
#include "support/TestApp.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {

struct ScriptedGame {
    using Json = nlohmann::ordered_json;

    static TestAppOptions Options(const std::string& dataFolder) {
        TestAppOptions options;
        options.gameInterface = true;
        options.now = DateTime(2026, 3, 4, 9, 30, 0);
        options.locale = "en";
        options.dataFolder = dataFolder;
        return options;
    }
    explicit ScriptedGame(const std::string& dataFolder = {}, uint32_t seed = 11)
        : app({}, Options(dataFolder)) {
        SeededRandom::Shared().Reseed(seed);
    }
    // The same, on options a test has changed further.
    ScriptedGame(TestAppOptions options, uint32_t seed) : app({}, std::move(options)) {
        SeededRandom::Shared().Reseed(seed);
    }

    TestApp app;

    // Start-up waits for an answer of the desktop services' worker thread: frames are stepped
    // with real pauses until it has come, however quickly the virtual clock runs.
    bool Started() {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!GameController::Loaded() || Popup::GetByType<LoadingPopup>()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Step();
        }
        return true;
    }
    bool Settled() {
        return app.RunUntil([] { return !GameScene::IsChanging(); }, 10);
    }
    std::string Screen() { return app.App().State()["screen"]; }
    PuzzleController* Board() {
        for (PuzzleController* board : app.Root().GetComponentsInChildren<PuzzleController>())
            if (board->IsLive() && board->Size().row > 0) return board;
        return nullptr;
    }
    // Home → new game → Easy (a 3 x 3 classic board), past the first game's tutorial.
    bool NewEasyGame() {
        if (!app.Tap("buttonNew")) return false;
        app.Advance(1);
        if (!app.Tap("modes[0]") || !Settled()) return false;
        app.Advance(1);
        if (Popup::GetByType<TutorialGamePopup>()) {
            app.Back(); // the first classic game's tutorial
            app.Advance(1);
        }
        return Screen() == "PlayScene" && Board();
    }
    // The moves that solve the board on screen, as the numbers of the tiles to tap.
    std::vector<int> Solution() {
        std::string rows = app.App().State()["board"]["rows"];
        SolveResult result = Solver::SolveText(rows, SolveTarget::Classic);
        EXPECT_EQ(result.status, SolveStatus::Solved) << rows;
        return result.tiles;
    }
    void TapTile(int number) {
        BaseTile* tile = Board()->TileShowing(number);
        ASSERT_NE(tile, nullptr) << number;
        app.GetEngine().GetInput().Tap(tile->GetNode());
        app.Advance(0.25);
    }
    void Solve() {
        for (int number : Solution())
            TapTile(number);
    }
    // The document the save file holds now, without its moment.
    Json Saved() {
        std::string text = UserDataIO("GameData", "data").ReadContents();
        Json document = Json::parse(text);
        document["metadata"].erase("date");
        return document;
    }
};

} // namespace korvel
