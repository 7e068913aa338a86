#pragma once
// The game being played, as plain data: the level it plays, the live board, the moves made,
// the play time, whether it is solved and whether a hint was shown. The play screen owns
// it; the board's tiles animate what its taps decide, and every save reads it.
//
// The level is the game's record (its template, start position and flags, shared with the
// level history); the session writes its figures into it when the game is recorded: at the
// win, when it is saved, when it is left.

#include <memory>
#include <optional>

#include "board/Board.h"
#include "board/IRandom.h"
#include "board/Level.h"
#include "board/MoveHistory.h"
#include "board/TapRule.h"
#include "board/UndoRule.h"

namespace korvel {

class GameSession {
public:
    std::shared_ptr<Level> level;
    Board board;
    MoveHistory history;
    float time = 0.0f;
    bool solved = false;
    bool usedHint = false;
    // The moves that can be taken back and played again, and the undos used.
    UndoLists undo;

    // The session of a level: its board as Board::FromLevel builds it; a stored or restarted
    // game goes on with the level's time, moves, hint mark and undo lists (lists that do not
    // fit the board are dropped with a logged error). Throws LevelFormatError for a
    // board the rules cannot play, or no level at all.
    static GameSession Start(std::shared_ptr<Level> level);

    // A fresh game is scrambled by `random` (none: it starts solved) and the result kept as
    // its level's start position; a stored or restarted game stays as it stands.
    void ScrambleFresh(IRandom* random);

    // One tap on a cell: the plan TapRule::Tap made (the board changed, one move counted), or
    // none when the rule refuses it or the game is already solved. A move that solves the
    // board sets `solved`; a daily challenge's check writes the level's fill on the way.
    std::optional<SlidePlan> Tap(Coords cell);

    // Takes the last move back or plays the last undone one again: the plan the board
    // animates, or none when there is nothing to do or the game is solved. The move count
    // follows, so the count of a win is the length of the path that solved the board.
    std::optional<SlidePlan> Undo();
    std::optional<SlidePlan> Redo();
    bool CanUndo() const { return !solved && !undo.undo.empty(); }
    bool CanRedo() const { return !solved && !undo.redo.empty(); }

    int Moves() const { return history.Count(); }

    // Writes the session's time, moves, hint mark and undo lists into its level.
    void WriteLevel() const;
    // The game as the level history keeps an unfinished ordinary game: a new level with the
    // record's mode, difficulty, type, template and start position, the live board as its
    // current position, and the session's time, moves, fill and hint mark.
    std::shared_ptr<Level> Unfinished() const;
};

} // namespace korvel
