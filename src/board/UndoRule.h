#pragma once
// Taking moves back and playing them again, on plain data. A move is kept as the cell that
// was tapped and the blank's cell before the tap: tapping the old blank cell slides the same
// run back (the blank returns there), tapping the tapped cell again replays it. A run slide
// of several tiles is therefore one step either way.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Array2D.h"
#include "board/Board.h"
#include "board/MoveHistory.h"
#include "board/TapRule.h"
#include "board/UndoLists.h"

namespace korvel {

class UndoRule {
public:
    // The most moves a game keeps to take back: older ones drop off, so a very long game's
    // save stays small (a few tens of kilobytes per unfinished game).
    static constexpr size_t MAX_UNDO = 2000;

    // A new move was made: it can be taken back (the oldest drops off past MAX_UNDO), and what
    // was undone can no longer be replayed.
    static void Record(UndoLists& lists, const SlidePlan& plan);

    // Takes the last move back: the board slides the run back, the history loses one move, the
    // move goes to the redo list. None when there is nothing to undo or the stored move does
    // not fit the board (the lists are then emptied, as they cannot be trusted).
    static std::optional<SlidePlan> Undo(Board& board, MoveHistory& history, UndoLists& lists);
    // Plays the last undone move again, counting it as a move.
    static std::optional<SlidePlan> Redo(Board& board, MoveHistory& history, UndoLists& lists);

    // True when every stored move fits the board: the undo list walked back from the board's
    // position and the redo list walked forward from there, on a copy.
    static bool Fits(const Board& board, const UndoLists& lists);

    // The lists as a save stores them: {"undo": [[tr, tc, br, bc], ...], "redo": [...],
    // "undos": n}; empty lists and no undos write nothing.
    static void Write(const UndoLists& lists, nlohmann::ordered_json& data);
    // Reads what Write stored; a missing field is an empty list (saves from before undo). A
    // field of the wrong shape throws LevelFormatError.
    static UndoLists Read(const nlohmann::ordered_json& data);
};

} // namespace korvel
