// Taking moves back and playing them again on plain data: a run slide is one step either way,
// the count follows the path, a new move ends the redo list, and what a save holds comes back
// only when it fits the board.

#include <gtest/gtest.h>

#include "board/BoardText.h"
#include "board/GameSession.h"
#include "board/LevelFormatError.h"
#include "board/UndoRule.h"

namespace korvel {
namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Board& board) {
    return BoardText::JoinLevelLine(board.GetPuzzleData());
}

// A stored classic 3 x 3 game standing as `board`, `moves` in.
std::shared_ptr<Level> Stored(const char* board, int moves = 0) {
    auto level = std::make_shared<Level>("0,0,0|0,0,0|0,0,0");
    level->SetStartPuzzle(BoardText::SplitLevelLine("4,1,2|5,3,6|7,8,0"));
    level->SetCurrentPuzzle(BoardText::SplitLevelLine(board));
    level->SetRestored(true);
    level->moves = moves;
    return level;
}

// One step of a scripted game: a tap on a cell, an undo or a redo, and what follows.
struct Step {
    char what; // 't' tap, 'u' undo, 'r' redo
    Coords cell;
    bool accepted;
    const char* board; // after the step
    int moves;
    size_t undo, redo;
};

struct Script {
    const char* name;
    const char* start;
    std::vector<Step> steps;
};

const Script SCRIPTS[] = {
    {"a run slide of two tiles is one move back and one forward",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {2, 0}, true, "4,1,2|5,3,6|0,7,8", 1, 1, 0},
      {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 1},
      {'r', {}, true, "4,1,2|5,3,6|0,7,8", 1, 1, 0}}},
    {"a column run of two tiles",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {0, 2}, true, "4,1,0|5,3,2|7,8,6", 1, 1, 0}, {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 1}}},
    {"undo back to the start, then nothing more to undo",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {2, 1}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 0},
      {'t', {1, 1}, true, "4,1,2|5,0,6|7,3,8", 2, 2, 0},
      {'t', {1, 0}, true, "4,1,2|0,5,6|7,3,8", 3, 3, 0},
      {'u', {}, true, "4,1,2|5,0,6|7,3,8", 2, 2, 1},
      {'u', {}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 2},
      {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 3},
      {'u', {}, false, "4,1,2|5,3,6|7,8,0", 0, 0, 3}}},
    {"redo replays in order and stops at the last undone move",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {2, 1}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 0},
      {'t', {1, 1}, true, "4,1,2|5,0,6|7,3,8", 2, 2, 0},
      {'u', {}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 1},
      {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 2},
      {'r', {}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 1},
      {'r', {}, true, "4,1,2|5,0,6|7,3,8", 2, 2, 0},
      {'r', {}, false, "4,1,2|5,0,6|7,3,8", 2, 2, 0}}},
    {"a new move after an undo ends the redo list",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {2, 1}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 0},
      {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 1},
      {'t', {1, 2}, true, "4,1,2|5,3,0|7,8,6", 1, 1, 0},
      {'r', {}, false, "4,1,2|5,3,0|7,8,6", 1, 1, 0}}},
    {"a refused tap changes neither list",
     "4,1,2|5,3,6|7,8,0",
     {{'t', {2, 1}, true, "4,1,2|5,3,6|7,0,8", 1, 1, 0},
      {'u', {}, true, "4,1,2|5,3,6|7,8,0", 0, 0, 1},
      {'t', {0, 0}, false, "4,1,2|5,3,6|7,8,0", 0, 0, 1}}},
};

TEST(UndoRule, ScriptedGamesMoveTheBoardCountAndListsStepByStep) {
    for (const Script& script : SCRIPTS) {
        SCOPED_TRACE(script.name);
        GameSession game = GameSession::Start(Stored(script.start));
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            std::optional<SlidePlan> plan = step.what == 't'   ? game.Tap(step.cell)
                                            : step.what == 'u' ? game.Undo()
                                                               : game.Redo();
            EXPECT_EQ(plan.has_value(), step.accepted);
            EXPECT_EQ(Text(game.board), step.board);
            EXPECT_EQ(game.Moves(), step.moves);
            EXPECT_EQ(game.undo.undo.size(), step.undo);
            EXPECT_EQ(game.undo.redo.size(), step.redo);
        }
    }
}

TEST(UndoRule, TheUndosUsedCountEveryUndoAndTheWinCountsThePathThatSolvedIt) {
    // 8 beside the blank: wander off two moves, take both back, then the winning slide.
    GameSession game = GameSession::Start(Stored("1,2,3|4,5,6|7,0,8"));
    ASSERT_TRUE(game.Tap({1, 1}));
    ASSERT_TRUE(game.Tap({1, 0}));
    ASSERT_TRUE(game.Undo());
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.Moves(), 0);
    ASSERT_TRUE(game.Tap({2, 2}));
    EXPECT_TRUE(game.solved);
    EXPECT_EQ(game.Moves(), 1) << "four taps made, one move on the path";
    EXPECT_EQ(game.undo.undosUsed, 2);
    EXPECT_FALSE(game.Undo()) << "a won game stays won";
    EXPECT_FALSE(game.CanUndo());
    game.WriteLevel();
    EXPECT_EQ(game.level->moves, 1);
    EXPECT_EQ(game.level->undo.undosUsed, 2);
}

TEST(UndoRule, AStoredMoveThatDoesNotFitTheBoardIsRefusedAndTheListsEmptied) {
    Board board = Board::FromLevel(*Stored("4,1,2|5,3,6|7,8,0"));
    MoveHistory history;
    history.PushPlaceholders(2);
    // The blank is not where the move left it.
    UndoLists lists{{{{0, 0}, {0, 1}}}, {{{1, 1}, {1, 2}}}, 0};
    EXPECT_FALSE(UndoRule::Fits(board, lists));
    EXPECT_FALSE(UndoRule::Undo(board, history, lists));
    EXPECT_EQ(Text(board), "4,1,2|5,3,6|7,8,0");
    EXPECT_EQ(history.Count(), 2);
    EXPECT_TRUE(lists.undo.empty());
    EXPECT_TRUE(lists.redo.empty());
}

TEST(UndoRule, ListsGoThroughTheLevelsJsonAndOldSavesReadAsEmpty) {
    // Three moves made, one taken back; the redo list holds it.
    GameSession game = GameSession::Start(Stored("4,1,2|5,3,6|7,8,0"));
    ASSERT_TRUE(game.Tap({2, 0}));
    ASSERT_TRUE(game.Tap({1, 0}));
    ASSERT_TRUE(game.Tap({1, 1}));
    ASSERT_TRUE(game.Undo());
    auto unfinished = game.Unfinished();
    Json data = unfinished->GetData();
    EXPECT_EQ(data["undo"], Json::parse("[[2,0,2,2],[1,0,2,0]]"));
    EXPECT_EQ(data["redo"], Json::parse("[[1,1,1,0]]"));
    EXPECT_EQ(data["undos"], 1);

    Level read;
    read.LoadData(data);
    read.ActivateRestorted();
    GameSession again = GameSession::Start(std::make_shared<Level>(read));
    EXPECT_EQ(again.undo, game.undo);
    EXPECT_EQ(again.Moves(), 2);
    ASSERT_TRUE(again.Undo());
    ASSERT_TRUE(again.Undo());
    EXPECT_EQ(Text(again.board), "4,1,2|5,3,6|7,8,0") << "back to the start across the save";
    EXPECT_EQ(again.Moves(), 0);

    // A save written before undo existed has none of the fields.
    for (const char* key : {"undo", "redo", "undos"})
        data.erase(key);
    Level old;
    old.LoadData(data);
    EXPECT_EQ(old.undo, UndoLists{});
    EXPECT_EQ(Json(old.GetData()).contains("undo"), false) << "nothing written for empty lists";
}

TEST(UndoRule, MisshapenFieldsAreAFormatErrorAndListsThatDoNotFitAreDropped) {
    GameSession game = GameSession::Start(Stored("4,1,2|5,3,6|7,8,0"));
    ASSERT_TRUE(game.Tap({2, 0}));
    Json good = game.Unfinished()->GetData();
    const std::pair<const char*, Json> BROKEN[] = {
        {"undo", "no list"}, {"undo", Json::parse("[[1,2,3]]")}, {"redo", Json::parse("[[1,2,3,\"4\"]]")},
        {"undos", 1.5},
    };
    for (const auto& [key, value] : BROKEN) {
        Json data = good;
        data[key] = value;
        Level level;
        EXPECT_THROW(level.LoadData(data), LevelFormatError) << key << " = " << value.dump();
    }

    // Well formed, but not this board's moves (or more of them than were made): the game goes
    // on from its board and count without them.
    const Json WRONG[] = {Json::parse("[[0,0,1,1]]"), Json::parse("[[2,0,2,2],[2,0,2,2]]")};
    for (const Json& undo : WRONG) {
        Json data = good;
        data["undo"] = undo;
        Level level;
        level.LoadData(data);
        level.ActivateRestorted();
        GameSession restored = GameSession::Start(std::make_shared<Level>(level));
        EXPECT_TRUE(restored.undo.undo.empty()) << undo.dump();
        EXPECT_EQ(restored.Moves(), 1);
        EXPECT_EQ(Text(restored.board), "4,1,2|5,3,6|0,7,8");
    }
}

TEST(UndoRule, AVeryLongGameKeepsOnlyTheLatestMovesToTakeBackAndCountsThemAll) {
    GameSession game = GameSession::Start(Stored("4,1,2|5,3,6|7,8,0"));
    // Back and forth between two cells, past the limit.
    const int moves = static_cast<int>(UndoRule::MAX_UNDO) + 10;
    for (int i = 0; i < moves; ++i)
        ASSERT_TRUE(game.Tap(i % 2 ? Coords{2, 2} : Coords{2, 1}));
    EXPECT_EQ(game.undo.undo.size(), UndoRule::MAX_UNDO);
    EXPECT_EQ(game.Moves(), moves);
    int undone = 0;
    while (game.Undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(UndoRule::MAX_UNDO));
    EXPECT_EQ(game.Moves(), 10) << "the moves that dropped off still count";
}

TEST(UndoRule, ARestartForgetsTheLists) {
    GameSession game = GameSession::Start(Stored("4,1,2|5,3,6|7,8,0"));
    ASSERT_TRUE(game.Tap({2, 0}));
    ASSERT_TRUE(game.Undo());
    game.WriteLevel();
    game.level->PrepareForRestart();
    EXPECT_EQ(game.level->undo, UndoLists{});
}

} // namespace
} // namespace korvel
