#pragma once
// The keys the game listens to beyond the back key: the arrows and W, A, S, D, which move
// the tile beside the blank.

namespace korvel {

enum class Key { Up, Down, Left, Right, W, A, S, D };

} // namespace korvel
