#include "board/GameSession.h"

#include "board/LevelFormatError.h"
#include "board/Shuffle.h"
#include "board/WinCheck.h"

namespace korvel {

GameSession GameSession::Start(std::shared_ptr<Level> level) {
    if (!level) throw LevelFormatError("no level to play");
    GameSession session;
    session.board = Board::FromLevel(*level);
    session.level = std::move(level);
    const Level& record = *session.level;
    if (!record.StartsFresh()) {
        // A stored or restarted game goes on from its own figures.
        session.history.PushPlaceholders(record.moves);
        session.time = record.time;
    }
    // A hint once shown stays with the game: leaving, continuing and restarting keep it.
    session.usedHint = record.usedHint;
    return session;
}

void GameSession::ScrambleFresh(IRandom* random) {
    if (!level || !level->StartsFresh()) return;
    if (random) Shuffle::Scramble(board, *random);
    level->SetStartPuzzle(board.GetPuzzleData());
}

std::optional<SlidePlan> GameSession::Tap(Coords cell) {
    if (solved) return std::nullopt;
    auto plan = TapRule::Tap(board, history, cell);
    if (!plan) return std::nullopt;
    solved = level ? WinCheck::IsSolved(board, *level) : WinCheck::IsSolved(board);
    return plan;
}

void GameSession::WriteLevel() const {
    if (!level) return;
    level->time = time;
    level->moves = Moves();
    level->usedHint = usedHint;
}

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
    copy->SetStartPuzzle(level->StartPuzzle());
    copy->SetCurrentPuzzle(board.GetPuzzleData());
    return copy;
}

} // namespace korvel
