// One game played through the whole app, always the same way: a seeded 3 x 3 board, a few
// moves, the app to the background and back, leave, continue from home, solve it, home. The
// save documents written on the way are kept in tests/game/data; a change to how the game is
// held or saved must leave them as they are. Only each save's moment ("date") may differ.
//
// KORVEL_RECORD_SAVES=1 writes the documents of this run as the new expectation.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "board/BaseTile.h"
#include "board/PuzzleController.h"
#include "board/SeededRandom.h"
#include "core/GameController.h"
#include "core/LoadingPopup.h"
#include "core/UserDataIO.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "solver/Solver.h"
#include "support/TestApp.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;

std::string ExpectedFile() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/../tests/game/data/scripted-game-saves.json";
}

struct ScriptedGame {
    TestApp app;

    static TestAppOptions Options() {
        TestAppOptions options;
        options.gameInterface = true;
        options.now = DateTime(2026, 3, 4, 9, 30, 0);
        options.locale = "en";
        return options;
    }
    ScriptedGame() : app({}, Options()) { SeededRandom::Shared().Reseed(11); }

    // Start-up waits for an answer of the desktop services' worker thread: frames are stepped
    // with real pauses until it has come, however quickly the virtual clock runs.
    bool Started() {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!GameController::Loaded() || Popup::GetByType<LoadingPopup>()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Step();
        }
        return true;
    }
    PuzzleController* Board() {
        for (PuzzleController* board : app.Root().GetComponentsInChildren<PuzzleController>())
            if (board->IsLive() && board->Size().row > 0) return board;
        return nullptr;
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
    bool Settled() {
        return app.RunUntil([] { return !GameScene::IsChanging(); }, 10);
    }
    // The document the save file holds now, without its moment.
    Json Saved() {
        std::string text = UserDataIO("GameData", "data").ReadContents();
        Json document = Json::parse(text);
        document["metadata"].erase("date");
        return document;
    }
};

TEST(ScriptedGameSave, TheSameGamePlayedTheSameWayLeavesTheSameSaves) {
    ScriptedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.app.Tap("buttonNew"));
    game.app.Advance(1);
    ASSERT_TRUE(game.app.Tap("modes[0]")); // Easy: 3 x 3 classic
    ASSERT_TRUE(game.Settled());
    game.app.Advance(1);
    ASSERT_EQ(game.app.App().State()["screen"], "PlayScene");
    game.app.Back(); // the first classic game's tutorial
    game.app.Advance(1);
    ASSERT_NE(game.Board(), nullptr);

    std::vector<int> first = game.Solution();
    ASSERT_GE(first.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        game.TapTile(first[i]);
    game.app.GetEngine().SetPaused(true); // to the background: saved with the game in progress
    game.app.Step();
    game.app.GetEngine().SetPaused(false);
    game.app.Advance(2);
    Json paused = game.Saved();

    game.app.Back(); // the leave question
    game.app.Advance(1);
    ASSERT_TRUE(game.app.Tap("buttonQuit"));
    ASSERT_TRUE(game.Settled());
    game.app.Advance(1);
    Json left = game.Saved();
    ASSERT_EQ(game.app.App().State()["screen"], "MainScene");

    ASSERT_TRUE(game.app.Tap("buttonContinue"));
    ASSERT_TRUE(game.Settled());
    game.app.Advance(1);
    for (int number : game.Solution())
        game.TapTile(number);
    ASSERT_TRUE(game.Board()->Solved());
    game.app.Advance(6); // the celebration, the result dialog and its reveal
    Json won = game.Saved();
    ASSERT_TRUE(game.app.Tap("buttonMenu"));
    ASSERT_TRUE(game.Settled());
    game.app.Advance(1);
    Json home = game.Saved();

    Json saves = {{"paused", paused}, {"left", left}, {"won", won}, {"home", home}};
    if (const char* record = std::getenv("KORVEL_RECORD_SAVES"); record && std::string(record) == "1") {
        std::ofstream(ExpectedFile()) << saves.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << ExpectedFile();
    }
    std::ifstream file(ExpectedFile());
    ASSERT_TRUE(file) << ExpectedFile();
    std::stringstream text;
    text << file.rdbuf();
    Json expected = Json::parse(text.str());
    for (const char* moment : {"paused", "left", "won", "home"})
        EXPECT_EQ(saves[moment].dump(1), expected[moment].dump(1)) << moment;
}

} // namespace
} // namespace korvel
