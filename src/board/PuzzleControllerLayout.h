#pragma once
// The board's node subtree: a node holding the PuzzleController, with puzzleHolder and in it
// the outline, grid and number holders in that stacking order, each covering the board's
// rect. The screen that shows the board sizes and places the returned node.

#include <string>

#include "platform/Geometry.h"

namespace korvel {

class Node;
class PuzzleController;

PuzzleController& BuildPuzzleBoard(Node& parent, const std::string& name = "Board");

// The width of the outline band round a board whose cells are `pitch` apart. The band lies
// outside the board's square, so whoever places a board leaves room for it.
float BoardOutlineBand(float pitch);

// The side of the largest square board of `lines` cells across (the larger of its rows and
// columns) that fits in `area` with its outline band: the band, not the tiles, keeps the
// spacing its neighbours ask for.
float FittedBoardSide(Vec2 area, int lines);

} // namespace korvel
