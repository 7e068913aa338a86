/*
 * Finds a hint on a worker and brings the answer back to the board. A press hands the worker a
 * search and starts a per-frame poll, which takes the result, hides the ring, writes the label and
 * offers the tile to the puzzle. Table preparation has a second worker, so cancelling a search in
 * Reset leaves it running.
 */
#include "game/HintButton.h"

#include <string>

#include "board/PuzzleController.h"
#include "core/GameNotifications.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"

namespace korvel {

namespace {
constexpr float RING_TURN = 1.0f; // seconds a turn
}

void HintButton::OnAttach() {
    if (button) button->onClick.Subscribe(Owner(*this), [this] { OnClickHint(); });
    GameNotifications::onGameStarting.Subscribe(Owner(*this), [this](const Level&) { PrepareTables(); });
    ShowProgress(false);
    ShowCount("");
}

void HintButton::OnDestroy() {
    worker.Cancel();
    tables.Cancel();
}

void HintButton::PrepareTables() {
    if (!puzzle || puzzle->Size().row == 0) return;
    const Board& board = puzzle->Model();
    // Stays -1 when no goal cell is blank; a 16-cell grid with its 0 at the end gives 15.
    int blankGoal = -1;
    for (size_t cell = 0; cell < board.solvedGrid.size(); ++cell)
        if (board.solvedGrid[cell] == 0) blankGoal = static_cast<int>(cell);
    std::tuple<bool, int, int, int> kind{board.isDaily, board.Rows(), board.Columns(), blankGoal};
    // A new game of the same kind keeps the tables already asked for, even if they are still being
    // made.
    if (kind == tablesFor) return;
    tablesFor = kind;
    tables.StartTables(board);
}

void HintButton::OnClickHint() {
    if (!puzzle || puzzle->Solved() || worker.Running() || puzzle->HintTile().row >= 0) return;
    if (!puzzle->MovingTiles().empty() || puzzle->Size().row == 0) return;
    SoundPlayer::PlayUIClick();
    GameLog::Print(GameLog::GAME(), "Button", "Hint");
    // The board and the search are captured by value, so moves made meanwhile cannot change what
    // the worker reads.
    if (search)
        worker.Start([board = puzzle->Model(), find = search](const SolveOptions& o) { return find(board, o); });
    else
        worker.Start(puzzle->Model());
    ShowProgress(true);
    if (Engine* engine = Engine::Current())
        poll = engine->GetScheduler().EveryFrame(
            [this] {
                Poll();
                return worker.Running();
            },
            Owner(*this));
}

void HintButton::ShowCount(const std::string& text) {
    if (movesLeftText) movesLeftText->text = text;
    if (badge) badge->SetActive(!text.empty());
}

void HintButton::Poll() {
    std::optional<Hint> hint = worker.Take();
    if (!hint) return;
    ShowProgress(false);
    if (hint->status != SolveStatus::Solved) {
        GameLog::Print(GameLog::GAME(), "Hint not found:", hint->message);
        ShowCount("?");
        return;
    }
    ShowCount(std::to_string(hint->movesLeft));
    if (hint->movesLeft == 0 || !puzzle) return;
    // The board may have moved while the search ran: an answer for another board is dropped.
    // Showing it marks the game (the board's session keeps the mark).
    if (!puzzle->ShowHint(hint->tile)) return;
    // Reached only when the board took the hint, so a dropped answer raises no notification.
    GameNotifications::RaiseUseHint();
}

void HintButton::Reset() {
    worker.Cancel();
    poll.Cancel();
    ShowProgress(false);
    ShowCount("");
}

void HintButton::ShowProgress(bool on) {
    if (!progress) return;
    progress->SetActive(on);
    // The endless turn must be stopped before the angle is set to 0, or it would go on writing its
    // own.
    Tween::KillTweensOf(*progress);
    progress->localRotation = 0;
    if (on) Tween::Rotate(*progress, -360, RING_TURN).SetEase(Ease::Linear).SetLoops(-1);
}

} // namespace korvel
