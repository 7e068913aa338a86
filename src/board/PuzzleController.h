#pragma once
// The board of the play screen. Builds the board of a level from pooled pieces (a background
// cell, an outline piece and a tile per cell), numbers and shuffles a fresh one, slides a
// tile or a run of tiles into the blank on a tap, counts moves, checks after every move
// whether the numbers stand in the target order and, once they do and the last tile has
// stopped, plays the solve celebration.
//
// Moves animate while further taps are accepted; only a moving tile ignores taps, and a
// move onto a cell a moving tile is heading for is refused. The game being played
// (GameSession: board, moves, time, solved, hint mark) decides every rule; this component
// mirrors it in tile objects and animates the plan of each tap.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "board/Array2D.h"
#include "board/Board.h"
#include "board/GameSession.h"
#include "board/OutlineRule.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"

namespace korvel {

class BaseTile;
class GridCell;
class KorvelData;
class Level;
class Node;
class OutlineCell;
enum class Key;
struct PointerEvent;

class PuzzleController final : public Component {
public:
    const std::vector<OutlineCell*>& OutlineCells() const { return outlineCells; }
    Node* puzzleHolder = nullptr;
    Node* outlineHolder = nullptr;
    Node* gridHolder = nullptr;
    Node* numberHolder = nullptr;
    // When false a fresh board starts solved.
    bool useShuffle = true;
    // The pools and level texts; the app's KorvelData when unset.
    KorvelData* data = nullptr;

    static Event<> onLevelLoaded;
    static Event<int> onTileMove; // the number of moves so far
    static Event<> onSolved;
    static Event<> onGameCompleted;

    void OnAttach() override;

    // Shows the session's board (scrambling a fresh one first) and raises onLevelLoaded. The
    // session belongs to the caller and must outlive the board's use of it (the next Load or
    // ResetBoard).
    void Load(GameSession& session);
    // A board shown on its own (tests, benchmarks, pictures): the session of the level is kept
    // here. Throws LevelFormatError for a board text that cannot be played; the board is left
    // empty.
    void Load(std::shared_ptr<Level> level);
    // Gives every piece back to its pool and empties the state.
    void ResetBoard();

    // The press handler of the tiles: a tap unless the board is solved. True when tiles moved.
    bool OnPointerDown(BaseTile& tile, const PointerEvent& e);
    // A drag on a tile that its press did not move: slides the tile's run when the drag
    // points from it towards the blank along their row or column; anywhere else it moves the
    // tile beside the blank in the drag's direction, as the arrow keys do.
    bool OnSwipe(BaseTile& tile, Vec2 delta);
    // True when a press that travelled `delta` canvas units is a clear swipe: past the touch
    // slop of this screen and a third of a tile.
    bool IsSwipe(Vec2 delta) const;
    // A number's font size as a share of the cell, for a board whose highest number is given.
    static float NumberShare(int highestNumber);
    // Lights the board's outline in the hint colour for the solve wave, then brings it back.
    void FlashOutline();
    // The step (rows, columns) from the cell to the blank when the blank is beside it, else
    // (0, 0).
    Coords BlankStepFrom(Coords cell) const;
    // The touch slop of the engine's screen in canvas units.
    static float TouchSlop();
    // An arrow key (or W, A, S, D): the tile beside the blank on the far side moves into it;
    // the undo and redo keys take a move back and play it again.
    bool OnKey(Key key);
    // Takes the last move back or plays the last undone one again, animated like a move
    // (onTileMove follows with the new count). True when tiles moved.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return session && session->CanUndo(); }
    bool CanRedo() const { return session && session->CanRedo(); }
    // Shows (true) or takes away the target order over the board: the live tiles step aside
    // and each goal number, faded, stands in its goal cell. False when there is no goal to show (no
    // board, or a daily challenge, whose blocks may end anywhere).
    bool ShowPeek(bool on);
    bool PeekShown() const { return peekHolder != nullptr; }
    // The overlay of the peek while it shows, else null.
    Node* PeekHolder() const { return peekHolder; }
    // One tap. True when it was accepted (tiles moved and a move was counted).
    bool ClickToSwap(BaseTile& tile);
    // Moves the tile of (row, col) into (newRow, newCol) and the tile there into (row, col);
    // none when a moving tile is already heading for (newRow, newCol).
    BaseTile* Swap(int row, int col, int newRow, int newCol, bool fastMove);
    void CheckSolve();
    // The win check of the loaded level's mode; a daily challenge writes its fill.
    bool IsSolved();
    // Lifts the tile of `cell` as a hint of the move to make (the hint animations), and puts it
    // back after `seconds` or at the next move, whichever comes first. False when there is
    // no tile to lift there, the board is solved or a hint is already shown.
    bool ShowHint(Coords cell, float seconds = HINT_SECONDS);
    // Puts a lifted hint tile back at once.
    void EndHint();
    static constexpr float HINT_SECONDS = 1.2f;

    // Plays the solve celebration with the sound "level_complete"; with useCallback it raises
    // onGameCompleted at its end.
    void TweenTiles(bool useCallback);
    void TestTweenTiles() { TweenTiles(false); }

    // No move has been made on this board (and no hint shown).
    bool IsEmpty() const { return (!session || session->history.IsEmpty()) && !hintActived && !hintMoving; }
    bool Solved() const { return session && session->solved; }
    Coords HintTile() const;
    bool HintActived() const { return hintActived; }
    bool HintMoving() const { return hintMoving; }
    Coords Size() const { return size; }
    int Moves() const { return session ? session->Moves() : 0; }
    const Array2D<BaseTile*>& GetNumberMatrix() const { return matrixNumber; }
    const Array2D<GridCell*>& GetGridMatrix() const { return matrixGrid; }
    const std::vector<BaseTile*>& MovingTiles() const { return movingTiles; }
    const Board& Model() const { return session ? session->board : noBoard; }
    // The session shown, or null before the first Load and after a reset.
    const GameSession* Session() const { return session; }
    std::shared_ptr<Level> CurrentLevelLoaded() const { return session ? session->level : nullptr; }
    // What an outside program needs to play the board: its rows as board text ("|" between
    // rows), size, game type ("classic", "snake", "spiral" or "daily"), moves, time, solved.
    nlohmann::ordered_json StateJson() const;
    // Ends every running move at once (benchmarks measure taps without the frames between).
    void FinishMovesForBench();
    // Shows a cell's background only where no tile rests on it: a resting tile covers its
    // cell exactly, so a full board's frame draws a third less.
    void RefreshGrid(Coords cell);
    // The tile showing a number (the blank for 0), or null.
    BaseTile* TileShowing(int number) const;

private:
    void LayoutHolders();
    Node* TakePiece(const char* pool, Node& holder);
    void GivePiece(Node& piece);
    KorvelData& Data() const;
    Vec2 CellPosition(int row, int col) const;
    // The tile objects' side of an exchange the session has made: (row, col) moved to
    // (newRow, newCol), the tile there (the blank) to (row, col).
    BaseTile* MirrorExchange(int row, int col, int newRow, int newCol, bool fastMove);
    bool HeadedFor(Coords cell) const;
    // The tiles' side of a plan the session has made, and what every move announces.
    void PlayPlan(const SlidePlan& plan);

    static const Board noBoard;
    GameSession* session = nullptr;
    // The session of a board loaded from a level alone.
    GameSession ownSession;
    Array2D<GridCell*> matrixGrid;
    Array2D<BaseTile*> matrixNumber;
    std::vector<OutlineCell*> outlineCells;
    Coords size{0, 0};
    BaseTile* hintTile = nullptr;
    bool hintActived = false;
    bool hintMoving = false;
    int numbers = 0;
    std::vector<BaseTile*> movingTiles;
    OutlineMetrics metrics;
    Node* peekHolder = nullptr;
    ScopedTask endWait;
    ScopedTask hintBack;
};

} // namespace korvel
