#pragma once
// Every cell of the board holds one tile object: a hole (a plain BaseTile, never shown), a
// block or a numbered tile (the blank is the numbered tile marked blank). The model side:
// the cell the tile stands on, updated at the moment of a move before any animation, and
// whether it is still moving there.

#include <functional>

#include "board/Array2D.h"
#include "board/BoardPiece.h"
#include "platform/Ease.h"
#include "platform/Geometry.h"

namespace korvel {

class PuzzleController;

class BaseTile : public BoardPiece {
public:
    int Row() const { return coords.row; }
    int Col() const { return coords.col; }
    Coords GetCoords() const { return coords; }
    void SetCoords(Coords c) { coords = c; }
    bool Move() const { return moving; }
    bool IsBlank() const { return isBlank; }
    bool IsEmpty() const { return isEmpty; }
    void MarkEmpty() { isEmpty = true; }
    int TileId() const { return tileId; }
    PuzzleController* Controller() const { return controller; }
    // Lifted off its cell by a hint.
    virtual bool Lifted() const { return false; }

    virtual void Init(PuzzleController& owner, int id);
    // Hint animations (offered to a hint feature; the board itself never starts one).
    virtual void DoHint(std::function<void()> callback) {}
    virtual void DoHintBack(std::function<void()> callback) {}
    virtual void DoHideHint(float duration, Ease ease) {}
    virtual void CompleteHint() {}
    // A readable node name: kind, cell and number.
    virtual void UpdateName();
    virtual void DoBlur(float duration, Ease ease, bool horizontal) {}

    // Slides the tile's pivot to a canvas point with the tile tween; Move() holds until it
    // arrives. `arrived` runs when the move completes (not when it is cut short).
    void DoMove(Vec2 destination, bool horizontal, std::function<void()> arrived = {});
    // Stops a running move and places the tile at its destination at once.
    void FinishMove();

protected:
    PuzzleController* controller = nullptr;
    Coords coords;
    int tileId = 0;
    bool moving = false;
    bool isBlank = false;
    bool isEmpty = false;
};

} // namespace korvel
