/*
 * Computes the outline band and the largest board side that leaves room for it, and builds the
 * board's nodes with their controller. Both sizes rest on the same two band constants, so a change
 * to the band formula must be made in the fitting too.
 */
#include "board/PuzzleControllerLayout.h"

#include <algorithm>

#include "board/PuzzleController.h"
#include "platform/Node.h"

namespace korvel {

namespace {
constexpr float BAND_MIN = 3;        // reference pixels
constexpr float BAND_SHARE = 0.045f; // of the pitch
} // namespace

float BoardOutlineBand(float pitch) {
    return std::max(BAND_MIN, pitch * BAND_SHARE);
}

float FittedBoardSide(Vec2 area, int lines) {
    float room = std::min(area.x, area.y);
    if (room <= 0) return 0;
    // side + 2 * band(side / lines) <= room, the band being the larger of a floor and a share.
    float share = 2 * BAND_SHARE / static_cast<float>(std::max(1, lines));
    // The smaller side satisfies both band rules: with 4 lines, a room of 100 gives 94 (band 3)
    // and a room of 1000 about 978 (band about 11). A room under 6 gives 0.
    return std::max(0.0f, std::min(room - 2 * BAND_MIN, room / (1 + share)));
}

PuzzleController& BuildPuzzleBoard(Node& parent, const std::string& name) {
    Node& root = parent.AddChild(name);
    Node& puzzle = root.AddChild("puzzleHolder");
    puzzle.Stretch();
    auto holder = [&](const char* holderName) {
        Node& n = puzzle.AddChild(holderName);
        n.Stretch();
        return &n;
    };
    return root.Add<PuzzleController>([&](PuzzleController& board) {
        board.puzzleHolder = &puzzle;
        // Each call adds a child, so the order of these three sets the stacking.
        board.outlineHolder = holder("outlineHolder");
        board.gridHolder = holder("gridHolder");
        board.numberHolder = holder("numberHolder");
    });
}

} // namespace korvel
