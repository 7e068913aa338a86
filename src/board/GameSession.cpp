/*
 * Runs one game on a live board: Start builds it, ScrambleFresh shuffles it if the game is new,
 * then Tap, Undo and Redo change the board, history and undo lists together. Each successful move
 * repeats the win check, and once the game is solved those three return nothing. The level is
 * shared, and receives the session's time, moves, hint mark and undo lists only through
 * WriteLevel.
 */
#include "board/GameSession.h"

#include <cstdint>

#include "board/LevelFormatError.h"
#include "board/Shuffle.h"
#include "board/WinCheck.h"
#include "log/GameLog.h"

namespace korvel {

GameSession GameSession::Start(std::shared_ptr<Level> level) {
    if (!level) throw LevelFormatError("no level to play");
    GameSession session;
    session.board = Board::FromLevel(*level);
    // Moved only after FromLevel has read it; the parameter is empty from here on, so the record
    // is reached through session.level.
    session.level = std::move(level);
    const Level& record = *session.level;
    if (!record.StartsFresh()) {
        // A stored or restarted game goes on from its own figures.
        session.history.PushPlaceholders(record.moves);
        session.time = record.time;
        // Lists longer than the moves made, or that do not walk back from this board, were
        // not written by this game: it goes on without them.
        if (static_cast<int64_t>(record.undo.undo.size()) <= record.moves &&
            UndoRule::Fits(session.board, record.undo))
            session.undo = record.undo;
        else
            GameLog::Error(GameLog::GAME(), "Stored undo lists do not fit the board; they are dropped");
        // Set outside the check above, so the undos already used still count when the lists
        // themselves are dropped.
        session.undo.undosUsed = record.undo.undosUsed;
    }
    // A hint once shown stays with the game: leaving, continuing and restarting keep it.
    session.usedHint = record.usedHint;
    return session;
}

void GameSession::ScrambleFresh(IRandom* random) {
    if (!level || !level->StartsFresh()) return;
    if (random) Shuffle::Scramble(board, *random);
    // Recorded even without a random source; the start position is then the board just as it was
    // built.
    level->SetStartPuzzle(board.GetPuzzleData());
}

std::optional<SlidePlan> GameSession::Tap(Coords cell) {
    if (solved) return std::nullopt;
    auto plan = TapRule::Tap(board, history, cell);
    if (!plan) return std::nullopt;
    UndoRule::Record(undo, *plan);
    solved = level ? WinCheck::IsSolved(board, *level) : WinCheck::IsSolved(board);
    return plan;
}

std::optional<SlidePlan> GameSession::Undo() {
    if (solved) return std::nullopt;
    auto plan = UndoRule::Undo(board, history, undo);
    if (plan) solved = level ? WinCheck::IsSolved(board, *level) : WinCheck::IsSolved(board);
    return plan;
}

std::optional<SlidePlan> GameSession::Redo() {
    if (solved) return std::nullopt;
    auto plan = UndoRule::Redo(board, history, undo);
    if (plan) solved = level ? WinCheck::IsSolved(board, *level) : WinCheck::IsSolved(board);
    return plan;
}

void GameSession::WriteLevel() const {
    if (!level) return;
    level->time = time;
    level->moves = Moves();
    level->usedHint = usedHint;
    level->undo = undo;
}

// Time, moves, hint mark, undo lists and current position come from the session, so WriteLevel
// need not run first; the rest, fill included, is read from the level.
std::shared_ptr<Level> GameSession::Unfinished() const {
    if (!level) return nullptr;
    auto copy = std::make_shared<Level>();
    copy->puzzle = level->puzzle;
    copy->mode = level->mode;
    copy->difficulty = level->difficulty;
    copy->gameType = level->gameType;
    copy->time = time;
    copy->moves = Moves();
    copy->fill = level->fill;
    copy->usedHint = usedHint;
    copy->undo = undo;
    copy->SetStartPuzzle(level->StartPuzzle());
    copy->SetCurrentPuzzle(board.GetPuzzleData());
    return copy;
}

} // namespace korvel
