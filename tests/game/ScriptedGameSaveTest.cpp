// One game played through the whole app, always the same way: a seeded 3 x 3 board, a few
// moves, the app to the background and back, leave, continue from home, solve it, home. The
// save documents written on the way are kept in tests/game/data; a change to how the game is
// held or saved must leave them as they are. Only each save's moment ("date") may differ.
//
// KORVEL_RECORD_SAVES=1 writes the documents of this run as the new expectation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ScriptedGame.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;

std::string ExpectedFile() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/../tests/game/data/scripted-game-saves.json";
}

TEST(ScriptedGameSave, TheSameGamePlayedTheSameWayLeavesTheSameSaves) {
    ScriptedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.NewEasyGame());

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
    game.Solve();
    ASSERT_TRUE(game.Board()->Solved());
    game.app.Advance(6); // the celebration, the result dialog and its reveal
    Json won = game.Saved();
    // The first win asks for a rating once the result is revealed: the player declines.
    ASSERT_TRUE(game.app.Tap("RateMePopup/buttonNo"));
    game.app.Advance(1);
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
