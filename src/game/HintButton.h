#pragma once
// The play screen's hint: a press finds the best next move on a worker (the search never
// holds up a frame; a ring turns on the button while it runs), lifts the tile to move with
// the board's hint animation and shows how many moves are left on a small label. The game
// that used it is marked, so its win counts but sets no best time or fewest moves. When a
// game starts, the tables its hints will read are made ready on another worker.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Component.h"
#include "platform/Scheduler.h"
#include "solver/Hint.h"

namespace korvel {

class Button;
class Level;
class Node;
class PuzzleController;
class Text;

class HintButton final : public Component {
public:
    PuzzleController* puzzle = nullptr;
    Button* button = nullptr;
    Text* movesLeftText = nullptr; // the small label with the moves left
    Node* progress = nullptr;      // the ring that turns while the search runs
    Node* badge = nullptr;         // holds the label; shown once there is a count
    // The search a press runs on the worker; HintFinder::NextMove when empty.
    std::function<Hint(const Board&, const SolveOptions&)> search;

    void OnAttach() override;
    void OnDestroy() override;

    // Starts a search; does nothing while one runs, on a solved board or during a move.
    void OnClickHint();
    bool Searching() const { return worker.Running(); }
    // Clears the label and stops a search (a new game); never waits for the search to end.
    void Reset();

private:
    void PrepareTables();
    void Poll();
    void ShowProgress(bool on);
    void ShowCount(const std::string& text);

    HintWorker worker;
    HintWorker tables;
    // The kind of board (daily, rows, columns, blank goal) the tables were last made ready for.
    std::tuple<bool, int, int, int> tablesFor{false, 0, 0, -1};
    ScopedTask poll;
};

} // namespace korvel
