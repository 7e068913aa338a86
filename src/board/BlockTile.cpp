/*
 * Forwards setup to FaceTile and labels the node with its current row and column, so the name is
 * out of date after a move until UpdateName runs again.
 */
#include "board/BlockTile.h"

#include <string>

namespace korvel {

void BlockTile::Init(PuzzleController& owner, int id) {
    FaceTile::Init(owner, id);
}

void BlockTile::UpdateName() {
    GetNode().name = "BlockTile [" + std::to_string(coords.row) + "," + std::to_string(coords.col) + "]";
}

} // namespace korvel
