#pragma once
// The figures the daily puzzles are cut from: square boards of side 4 … 8 whose holes draw a
// shape a player recognises (rings, crosses, diamonds, discs, stairs, hourglasses, hearts,
// arrows, letters). Every figure is mirror or rotation symmetric; letters are drawn with
// two-cell strokes so tiles can pass each other.

#include <string>
#include <vector>

#include "board/BoardText.h"

namespace korvel::levelgen {

struct Shape {
    std::string family;
    BoardCodes codes; // 0 playable, -1 hole
};

class ShapeLibrary {
public:
    // Every distinct figure of the given side, in a fixed order.
    static std::vector<Shape> ForSide(int side);

private:
    static void AddFormulaShapes(int side, std::vector<Shape>& out);
    static void AddDrawnShapes(int side, std::vector<Shape>& out);
};

} // namespace korvel::levelgen
