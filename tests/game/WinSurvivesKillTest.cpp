// A won game reaches the disk at the moment the board is solved: whatever ends the app
// afterwards (a kill during the celebration or the reveal, the app to the background, a
// quit), the next start has the win and never offers the finished game to continue, even
// when the game had been saved unfinished before.

#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "ScriptedGame.h"
#include "daily/DailyController.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

enum class End { Kill, Pause, Quit };

struct Order {
    const char* name;
    bool savedUnfinished; // moves, the app to the background and back, before the win
    double after;         // seconds played after the winning move
    End end;
};

const Order ORDERS[] = {
    {"win, killed at once", false, 0, End::Kill},
    {"win, killed during the celebration", false, 0.8, End::Kill},
    {"win, killed during the reveal", false, 3, End::Kill},
    {"win, killed with the result up", false, 7, End::Kill},
    {"saved unfinished, win, killed at once", true, 0, End::Kill},
    {"saved unfinished, win, to the background, killed", true, 0.2, End::Pause},
    {"saved unfinished, win, quit before the result", true, 0.5, End::Quit},
    {"saved unfinished, win, killed during the reveal", true, 3, End::Kill},
};

void PlayAndKill(const Order& order) {
    TempFolder folder;
    auto game = std::make_unique<ScriptedGame>(folder.Path());
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(game->NewEasyGame());
    if (order.savedUnfinished) {
        std::vector<int> solution = game->Solution();
        ASSERT_GE(solution.size(), 3u);
        game->TapTile(solution[0]);
        game->TapTile(solution[1]);
        game->app.GetEngine().SetPaused(true);
        game->app.Step();
        game->app.GetEngine().SetPaused(false);
        game->app.Advance(0.5);
        ASSERT_TRUE(game->Saved()["data"]["game"].contains("Classic")) << "saved as unfinished";
    }
    game->Solve();
    ASSERT_TRUE(game->Board()->Solved());
    game->app.Advance(order.after);
    if (order.end == End::Pause) {
        game->app.GetEngine().SetPaused(true);
        game->app.Step();
    } else if (order.end == End::Quit) {
        game->app.App().Quit();
    }
    game.reset(); // the process ends here, with no save of its own

    game = std::make_unique<ScriptedGame>(folder.Path());
    ASSERT_TRUE(game->Started());
    const Record* record = RecordController::Instance()->FindRecord(Mode::Game, Difficulty::Easy);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GamesWon, 1);
    EXPECT_EQ(record->GamesStarted, 1);
    EXPECT_GT(record->BestMoves, 0);
    EXPECT_EQ(GameStats::Instance()->GetLastLevel(GameType::Classic), nullptr);
    Node* resume = game->app.Find("buttonContinue");
    EXPECT_FALSE(resume && resume->IsVisible()) << "the won game is not offered to continue";
}

TEST(WinSurvivesKill, TheNextStartHasTheWinAndNoGameToContinue) {
    for (const Order& order : ORDERS) {
        SCOPED_TRACE(order.name);
        PlayAndKill(order);
    }
}

// A daily challenge stored unfinished in its day, then won: its day holds the win and no
// board from the moment of the solve.
TEST(WinSurvivesKill, ADailyWinIsInItsDayFromTheMomentOfTheSolve) {
    PlayFixture f;
    CalendarDate today = DailyController::CurrentDate();
    DailyDay* day = DailyController::Instance()->CalculateDailyLevel(today.year, today.month, today.day);
    ASSERT_TRUE(day && day->level);
    std::shared_ptr<Level> level = day->level;
    level->mode = Mode::Daily;
    level->difficulty = Difficulty::None;
    ASSERT_TRUE(f.Play(level));
    ASSERT_TRUE(f.MoveOnce());
    f.ui.app.GetEngine().SetPaused(true);
    f.ui.app.GetEngine().SetPaused(false);
    auto savedDay = [] {
        nlohmann::ordered_json document =
            nlohmann::ordered_json::parse(UserDataIO("GameData", "data").ReadContents());
        return document["data"]["daily"]["list"][0]["md"][0]["dd"][0];
    };
    ASSERT_TRUE(savedDay().contains("lev")) << savedDay().dump();

    std::string rows = f.ui.app.App().State()["board"]["rows"];
    SolveResult solution = Solver::SolveText(rows, SolveTarget::Daily);
    ASSERT_EQ(solution.status, SolveStatus::Solved) << rows;
    // Each tap waits for the slide before it: a tile still sliding refuses a tap, and the
    // answer may well send the tile just moved straight back.
    for (Coords cell : solution.moves) {
        int before = f.Board().Moves();
        f.ui.app.GetEngine().GetInput().Tap(f.Board().GetNumberMatrix().At(cell)->GetNode());
        f.ui.app.Step();
        ASSERT_EQ(f.Board().Moves(), before + 1) << "the tap on " << cell.row << "," << cell.col << " of " << rows;
        ASSERT_TRUE(f.ui.app.RunUntil([&] { return f.Board().MovingTiles().empty(); }, 1));
    }
    ASSERT_TRUE(f.Board().Solved());
    nlohmann::ordered_json won = savedDay(); // what a kill now would leave
    EXPECT_EQ(won["w"], 1) << won.dump();
    EXPECT_FALSE(won.contains("lev")) << "the finished board is not kept to continue: " << won.dump();
}

} // namespace
} // namespace korvel
