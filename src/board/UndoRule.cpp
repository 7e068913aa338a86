/*
 * Replays stored moves in both directions by turning each one back into a tap and letting TapRule
 * plan the slide. Undo and Redo pass a move between the ends of the two lists and keep the board
 * and the move history in step with it. Each checks the plan before changing the board, so a move
 * that does not fit leaves the board as it was. Fits makes the same checks for whole lists, and
 * Write and Read carry the lists to and from JSON.
 */
#include "board/UndoRule.h"

#include <algorithm>

#include "board/LevelFormatError.h"
#include "log/GameLog.h"

namespace korvel {

using Json = nlohmann::ordered_json;

namespace {

// The plan that plays `move` backwards on the board, checked: the blank must stand on the
// tapped cell and the slide must end with the blank back on its old cell.
std::optional<SlidePlan> BackPlan(const Board& board, const TakenMove& move) {
    auto blank = board.FindBlank();
    if (!blank || !(*blank == move.tapped)) return std::nullopt;
    // With the blank at (2, 3), a tap on (2, 1) slides two tiles and leaves the blank at (2, 1).
    // Tapping (2, 3) now pushes the same two tiles back.
    auto plan = TapRule::Plan(board, move.blank);
    if (!plan || plan->exchanges.empty()) return std::nullopt;
    return plan;
}

std::optional<SlidePlan> ForwardPlan(const Board& board, const TakenMove& move) {
    auto blank = board.FindBlank();
    if (!blank || !(*blank == move.blank)) return std::nullopt;
    return TapRule::Plan(board, move.tapped);
}

// The order of the four numbers is the saved format; ReadMoves takes them apart by position, so
// both must change together.
Json MoveToJson(const TakenMove& move) {
    return Json::array({move.tapped.row, move.tapped.col, move.blank.row, move.blank.col});
}

std::vector<TakenMove> ReadMoves(const Json& data, const char* key) {
    std::vector<TakenMove> moves;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return moves;
    if (!it->is_array()) throw LevelFormatError(std::string("\"") + key + "\" is not a list");
    moves.reserve(it->size());
    for (const Json& entry : *it) {
        // Only the shape is checked here. Whether the cells lie on the board and the moves can be
        // played shows when Fits replays them.
        if (!entry.is_array() || entry.size() != 4 ||
            !std::all_of(entry.begin(), entry.end(), [](const Json& v) { return v.is_number_integer(); }))
            throw LevelFormatError(std::string("an entry of \"") + key + "\" is not four whole numbers");
        moves.push_back({{entry[0].get<int>(), entry[1].get<int>()}, {entry[2].get<int>(), entry[3].get<int>()}});
    }
    return moves;
}

} // namespace

void UndoRule::Record(UndoLists& lists, const SlidePlan& plan) {
    if (plan.exchanges.empty()) return;
    // The first exchange moves a tile into the blank, so its target is the blank's cell before the
    // move, however long the run is.
    lists.undo.push_back({plan.tapped, plan.exchanges.front().to});
    if (lists.undo.size() > MAX_UNDO)
        lists.undo.erase(lists.undo.begin(), lists.undo.begin() + static_cast<long>(lists.undo.size() - MAX_UNDO));
    lists.redo.clear();
}

std::optional<SlidePlan> UndoRule::Undo(Board& board, MoveHistory& history, UndoLists& lists) {
    if (lists.undo.empty()) return std::nullopt;
    TakenMove move = lists.undo.back();
    auto plan = BackPlan(board, move);
    // An empty history counts as a misfit too, and is tested before the board changes because a
    // successful undo must pop one entry.
    if (!plan || history.IsEmpty()) {
        GameLog::Error(GameLog::GAME(), "Undo: the stored move does not fit the board; undo and redo are cleared");
        lists.undo.clear();
        lists.redo.clear();
        return std::nullopt;
    }
    TapRule::Apply(board, *plan);
    history.Pop();
    lists.undo.pop_back();
    lists.redo.push_back(move);
    // Redo does not lower this count, so undoing, redoing and undoing the same move counts as two.
    ++lists.undosUsed;
    return plan;
}

std::optional<SlidePlan> UndoRule::Redo(Board& board, MoveHistory& history, UndoLists& lists) {
    if (lists.redo.empty()) return std::nullopt;
    TakenMove move = lists.redo.back();
    auto plan = ForwardPlan(board, move);
    if (!plan) {
        GameLog::Error(GameLog::GAME(), "Redo: the stored move does not fit the board; redo is cleared");
        // The undo list is kept: only the moves ahead are dropped.
        lists.redo.clear();
        return std::nullopt;
    }
    // The id must be read before the slide, since afterwards the blank stands on the tapped cell.
    int tileId = board.matrix.At(move.tapped).tileId;
    TapRule::Apply(board, *plan);
    history.Push(tileId, plan->destination);
    lists.redo.pop_back();
    // The move is added directly because Record would clear the redo moves still waiting.
    lists.undo.push_back(move);
    return plan;
}

bool UndoRule::Fits(const Board& board, const UndoLists& lists) {
    Board back = board;
    for (auto it = lists.undo.rbegin(); it != lists.undo.rend(); ++it) {
        auto plan = BackPlan(back, *it);
        if (!plan) return false;
        TapRule::Apply(back, *plan);
    }
    // The redo walk starts again from the current position, not from where the undo walk ended.
    // Both lists are read from the back, the end that Undo and Redo take from.
    Board forward = board;
    for (auto it = lists.redo.rbegin(); it != lists.redo.rend(); ++it) {
        auto plan = ForwardPlan(forward, *it);
        if (!plan) return false;
        TapRule::Apply(forward, *plan);
    }
    return true;
}

void UndoRule::Write(const UndoLists& lists, Json& data) {
    auto list = [](const std::vector<TakenMove>& moves) {
        Json out = Json::array();
        for (const TakenMove& move : moves)
            out.push_back(MoveToJson(move));
        return out;
    };
    // Keys are only ever added: one already in the data stays there when its list is empty.
    if (!lists.undo.empty()) data["undo"] = list(lists.undo);
    if (!lists.redo.empty()) data["redo"] = list(lists.redo);
    if (lists.undosUsed > 0) data["undos"] = lists.undosUsed;
}

UndoLists UndoRule::Read(const Json& data) {
    UndoLists lists;
    lists.undo = ReadMoves(data, "undo");
    lists.redo = ReadMoves(data, "redo");
    auto undos = data.find("undos");
    if (undos != data.end() && !undos->is_null()) {
        if (!undos->is_number_integer()) throw LevelFormatError("\"undos\" is not a whole number");
        // A negative count is read as 0.
        lists.undosUsed = std::max(0, undos->get<int>());
    }
    return lists;
}

} // namespace korvel
