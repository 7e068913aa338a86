#pragma once
// The keys the game listens to beyond the back key: the arrows and W, A, S, D, which move
// the tile beside the blank, and the window's undo and redo shortcuts (Ctrl+Z; Ctrl+Shift+Z
// or Ctrl+Y).

namespace korvel {

enum class Key { Up, Down, Left, Right, W, A, S, D, Undo, Redo };

} // namespace korvel
