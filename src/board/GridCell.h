#pragma once
// The background under one position of the board, bound to that position's outline piece.

#include <functional>

#include "board/Array2D.h"
#include "board/BoardPiece.h"
#include "board/OutlineRule.h"

namespace korvel {

class Group;
class Image;
class OutlineCell;

class GridCell final : public BoardPiece {
public:
    Group* gridGroup = nullptr;
    Image* gridImage = nullptr;
    OutlineCell* outline = nullptr;

    void Init(OutlineCell& outlinePiece);
    // A hole: neither the background nor the outline piece shows.
    void Hide();
    void CheckOutline(Coords cell, const std::function<bool(int, int)>& isValidPoint,
                      const OutlineMetrics& metrics);
    void ApplyTheme() override;
};

} // namespace korvel
