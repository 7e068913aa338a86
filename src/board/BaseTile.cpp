/*
 * Keeps a tile's model state in step with its slide animation: a move raises the moving flag, and
 * completing or finishing the tween lowers it.
 */
#include "board/BaseTile.h"

#include <string>

#include "board/GameValues.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

void BaseTile::Init(PuzzleController& owner, int id) {
    // Every flag is reset because a pooled tile may carry state from an earlier board.
    controller = &owner;
    tileId = id;
    isEmpty = false;
    moving = false;
    isBlank = false;
    coords = {0, 0};
}

void BaseTile::UpdateName() {
    GetNode().name = std::string(isEmpty ? "Hole" : "Tile") + " [" + std::to_string(coords.row) + "," +
                     std::to_string(coords.col) + "]";
}

void BaseTile::DoMove(Vec2 destination, bool horizontal, std::function<void()> arrived) {
    moving = true;
    const GameValues& values = GameValues::Current();
    TileTween tween = values.GetTileTween();
    if (values.useTileBlur) DoBlur(tween.duration, tween.ease, horizontal);
    Node& node = GetNode();
    // An earlier tween must not keep pulling the node towards its old destination.
    Tween::KillTweensOf(node);
    Tween::Move(node, destination, tween.duration)
        .SetEase(tween.ease)
        .SetMotion(Motion::TileSlide)
        .OnComplete([this, arrived] {
            // Cleared first, so `arrived` already sees the tile at rest.
            moving = false;
            if (arrived) arrived();
        });
}

void BaseTile::FinishMove() {
    Tween::KillTweensOf(GetNode(), true);
    moving = false;
}

} // namespace korvel
