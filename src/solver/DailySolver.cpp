#include "solver/DailySolver.h"

#include <string>
#include <utility>

#include "solver/ArrangementSearch.h"
#include "solver/ComponentFill.h"
#include "solver/DailyGoal.h"
#include "solver/DailyStrategies.h"
#include "solver/ParityProof.h"

namespace korvel {

namespace {

DailyResult Failure(SolveStatus status, std::string message) {
    DailyResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

DailyResult Cancelled() {
    return Failure(SolveStatus::Cancelled, "the search was cancelled");
}

} // namespace

bool DailySolver::IsSolved(const std::vector<int>& codes) {
    int total = 0;
    for (int code : codes)
        total += code >= 1 ? 1 : 0;
    int k = 1;
    for (int code : codes) {
        if (code == CODE_HOLE || code == CODE_BLOCK) continue;
        if (k > total) return true;
        if (code != k) return false; // the blank, or a number out of order
        ++k;
    }
    return k > total;
}

DailyResult DailySolver::Solve(const BoardCodes& board, const std::atomic<bool>* cancel) {
    const int cells = board.rows * board.columns;
    if (board.rows < 1 || board.columns < 1 || static_cast<int>(board.codes.size()) != cells)
        return Failure(SolveStatus::Malformed, "the board has no cells");
    int blanks = 0, numbers = 0;
    for (int code : board.codes) {
        if (code == 0)
            ++blanks;
        else if (code >= 1)
            ++numbers;
        else if (code != CODE_HOLE && code != CODE_BLOCK)
            return Failure(SolveStatus::Malformed, "the code " + std::to_string(code) + " is no tile");
    }
    if (blanks != 1)
        return Failure(SolveStatus::Malformed,
                       "a board needs exactly one blank, this one has " + std::to_string(blanks));
    std::vector<int> seen(static_cast<size_t>(numbers) + 1, 0);
    for (int code : board.codes)
        if (code >= 1) {
            if (code > numbers || ++seen[static_cast<size_t>(code)] > 1)
                return Failure(SolveStatus::Malformed,
                               "the numbers are not 1 to " + std::to_string(numbers) + " once each");
        }
    DailyResult result;
    result.status = SolveStatus::Solved;
    if (IsSolved(board.codes)) return result;
    if (ComponentFill::LeafOutOfParity(board.rows, board.columns, board.codes))
        return Failure(SolveStatus::NoSolution, "no sequence of moves solves this board (numbers shut in "
                                                "behind a narrow neck stand in an odd arrangement)");

    DailyGoal goal(board);
    std::vector<int> goalCode = goal.Make();
    if (goalCode.empty())
        return Failure(SolveStatus::NoSolution,
                       "no sequence of moves solves this board (a tile cannot get to its place)");
    if (goal.Blocks() < 2 && !goal.ParityFits(goal.Target(goalCode).start)) {
        // Two blocks or more can trade places unseen, so any parity fits; with none it cannot. With
        // one, another place of the block may fit.
        goalCode.clear();
        const int playable = static_cast<int>(goal.Playable().size());
        for (int t = 0; goal.Blocks() == 1 && t < playable && goalCode.empty(); ++t) {
            std::vector<int> candidate = goal.Make(t);
            if (!candidate.empty() && goal.ParityFits(goal.Target(candidate).start)) goalCode = candidate;
        }
        if (goalCode.empty())
            return Failure(SolveStatus::NoSolution,
                           "no sequence of moves solves this board (two tiles stand swapped)");
    }
    // Blocks shut in where they cannot move do not count: with at most one block that moves, the
    // parity of the tiles that move decides.
    if (ParityProof::RulesOut(board))
        return Failure(SolveStatus::NoSolution, "no sequence of moves solves this board (the tiles that "
                                                "can move stand in an odd arrangement)");

    using Order = DailyStrategies::FillOrder;
    const DailyStrategies strategies(board, goal, goalCode, cancel);
    const DailyTarget& plain = strategies.Plain();
    auto answer = [&](std::vector<int> moves) {
        result.moves = std::move(moves);
        return result;
    };
    if (auto moves = strategies.EarFillToCore()) return answer(std::move(*moves));
    const bool neck = !strategies.WithoutNeck();
    if (neck) {
        if (auto moves = strategies.SquaresFirst(plain)) return answer(std::move(*moves));
        // The first filling order, quick when it gets through; else piece by piece.
        if (auto moves = strategies.FillInOrder(plain, Order::FarthestFirst, true, false))
            return answer(std::move(*moves));
        if (strategies.Cancelled()) return Cancelled();
        if (auto moves = strategies.PieceByPiece()) return answer(std::move(*moves));
    }
    // Every filling order keeping the core free, then (behind necks, with blocks to trade) traded
    // goals, then every order over the whole board, last the guided search, slow when it fails.
    // The first that gets through gives the answer.
    const Order orders[] = {Order::FarthestFirst, Order::FarthestFirstAgainstReading, Order::Reading,
                            Order::Columns};
    for (int attempt = neck ? 1 : 0; attempt < 9; ++attempt) {
        if (strategies.Cancelled()) return Cancelled();
        if (attempt == 4 && neck && goal.Blocks() >= 2)
            if (auto moves = strategies.TradedGoals()) return answer(std::move(*moves));
        auto moves = attempt < 8 ? strategies.FillInOrder(plain, orders[attempt % 4], attempt < 4, false)
                                 : strategies.FillInOrder(plain, Order::FarthestFirst, true, true);
        if (moves) return answer(std::move(*moves));
    }
    // A board with few arrangements, or whose blank reaches few, is searched over all of them
    // (blocks have no names): that finds an answer, or proves there is none.
    ArrangementSearch::Result everything = ArrangementSearch::Solve(board, cancel);
    if (everything.outcome == ArrangementSearch::Outcome::Cancelled) return Cancelled();
    if (everything.outcome == ArrangementSearch::Outcome::Exhausted)
        return Failure(SolveStatus::NoSolution,
                       "no sequence of moves solves this board (no arrangement it can reach is in order)");
    if (everything.outcome == ArrangementSearch::Outcome::Found) return answer(std::move(everything.moves));
    return Failure(SolveStatus::GaveUp, "no solution was found for this shape, though one may exist");
}

} // namespace korvel
