#pragma once
// The board's node subtree: a node holding the PuzzleController, with puzzleHolder and in it
// the outline, grid and number holders in that stacking order, each covering the board's
// rect. The screen that shows the board sizes and places the returned node.

#include <string>

namespace korvel {

class Node;
class PuzzleController;

PuzzleController& BuildPuzzleBoard(Node& parent, const std::string& name = "Board");

} // namespace korvel
