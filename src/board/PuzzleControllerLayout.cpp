/*
 * Builds a root node with a stretched puzzle node inside it, then adds the controller and fills in
 * its holder pointers through the callback given to Add.
 */
#include "board/PuzzleControllerLayout.h"

#include "board/PuzzleController.h"
#include "platform/Node.h"

namespace korvel {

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
        // The calls create the holders as they run, so changing their order would change the
        // stacking.
        board.outlineHolder = holder("outlineHolder");
        board.gridHolder = holder("gridHolder");
        board.numberHolder = holder("numberHolder");
    });
}

} // namespace korvel
