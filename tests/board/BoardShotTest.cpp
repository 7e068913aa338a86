// Screenshots of the board for looking at: a fresh 4 x 4, a 10 x 10, daily shapes with holes
// and blocks, a tile mid-move with its blur and the solve wave half-way, each in two themes. Written to
// <build>/looks/board_<what>_<theme>.png; each shot is probed: the page in the theme's
// background, each tile's face in the theme's tile colour with its number drawn on it.

#include <gtest/gtest.h>

#include <string>

#include "board/BaseTile.h"
#include "board/BoardText.h"
#include "board/GameValues.h"
#include "board/KorvelData.h"
#include "board/Level.h"
#include "board/NumberTile.h"
#include "board/PuzzleController.h"
#include "board/PuzzleControllerLayout.h"
#include "board/SeededRandom.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "support/PixelProbe.h"
#include "support/TestApp.h"
#include "themes/ThemeController.h"
#include "themes/ThemeDataColors.h"

namespace korvel {
namespace {

// One picture to take. midMove and wave exclude each other: the test looks at midMove first and
// ignores wave when it is set.
struct Shot {
    const char* name;
    const char* line; // a template line, or empty for a square of `side`
    // Read only when line is empty; for the daily shapes the template decides the size.
    int side;
    bool daily;
    bool midMove;
    bool wave = false; // mid-way through the solve wave
};

// The parameter is the theme's number, which also goes into the file name.
class BoardShots : public ::testing::TestWithParam<int> {};

TEST_P(BoardShots, TheBoardIsDrawnInTheThemesColours) {
    const int theme = GetParam();
    const Shot shots[] = {
        {"classic_4x4", "", 4, false, false},
        {"classic_10x10", "", 10, false, false},
        {"daily_stairs", "0,-1,-1,-1|0,0,-1,-1|0,0,0,-1|-2,0,0,0", 4, true, false},
        {"daily_cross", "0,0,-1,0,0|0,0,-1,0,0|0,0,0,0,0|0,0,-1,0,0|0,0,-1,0,0", 5, true, false},
        {"daily_corners", "-2,0,0,0,-2|0,0,0,0,0|0,0,-1,0,0|0,0,0,0,0|-2,0,0,0,-2", 5, true, false},
        {"blur_mid_move", "", 4, false, true},
        {"solve_wave", "", 4, false, false, true},
    };
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    FileSystem::MakeFolders(folder);
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        // Built anew for each shot and declared before the app, so it is destroyed after it.
        ThemeController themes{ThemeController::AuthoredThemes()};
        KorvelData data;
        PuzzleController* board = nullptr;
        Node* page = nullptr;
        // Runs while the app is being constructed and fills page and board, which the rest of the
        // loop relies on.
        TestApp app([&](TestApp& a) {
            page = &a.Root().AddChild("page");
            page->Stretch();
            board = &BuildPuzzleBoard(*page);
            board->GetNode().sizeDelta = {984, 984};
        });
        // Has to come before the background is coloured: Background() is read once below and its
        // value is stored in the image.
        ThemeController::RaiseOnThemeChanged(theme);
        auto& background = page->Add<Image>();
        background.color = ThemeDataColors::Background();
        app.Step();
        // Restarts the shared generator before each Load, so whatever is drawn from it repeats and
        // the pictures can be compared from run to run.
        SeededRandom::Shared().Reseed(7);
        auto level = std::make_shared<Level>(*shot.line ? std::string(shot.line)
                                                        : BoardText::SquareTemplate(shot.side));
        // Set before Load, so the board is built in the right mode.
        if (shot.daily) level->mode = Mode::Daily;
        // A setting shared by the whole process, switched on for the moving tile only and switched
        // off again below.
        GameValues::Current().useTileBlur = shot.midMove;
        board->Load(level);
        if (shot.midMove) {
            auto blank = board->Model().FindBlank();
            // Picks a neighbour in the blank's own row, which can slide into it: the left one, or
            // the right one when the blank is in column 0. A blank in column 3 gives 2, one in
            // column 0 gives 1.
            int col = blank->col > 0 ? blank->col - 1 : blank->col + 1;
            app.GetEngine().GetInput().Tap(board->GetNumberMatrix().At(blank->row, col)->GetNode());
            app.Step();
            // Half the slide, less the 1/60 s frame already spent by the Step above.
            app.Advance(GameValues::Current().tileTweenDuration / 2 - 1.0 / 60);
        } else if (shot.wave) {
            app.Step();
            board->TweenTiles(false);
            app.Advance(0.85);
        } else {
            app.Step();
        }
        // Placed ahead of the assertion below, which can leave the test early and would otherwise
        // keep the blur on for later tests.
        GameValues::Current().useTileBlur = false;
        std::string file = folder + "/board_" + shot.name + "_" + std::to_string(theme) + ".png";
        Screenshot picture = app.Capture();
        ASSERT_TRUE(picture.SavePng(file));
        Rect canvas = app.Root().WorldRect();
        EXPECT_TRUE(Shows(picture.At(4, 4), ThemeDataColors::Background())) << "the page's corner";
        int tiles = 0;
        const auto& numbers = board->GetNumberMatrix();
        for (int row = 0; row < numbers.Rows(); ++row)
            for (int col = 0; col < numbers.Columns(); ++col) {
                // The numbered tiles; a block is drawn as one, hatched.
                auto* tile = dynamic_cast<NumberTile*>(numbers.At(row, col));
                // Colours are probed on boards at rest only; mid-move and wave pictures are saved
                // and get just the page's corner check.
                if (!tile || tile->IsBlank() || tile->IsEmpty() || shot.midMove || shot.wave) continue;
                ++tiles;
                Node& node = tile->GetNode();
                SCOPED_TRACE("tile at " + std::to_string(row) + "," + std::to_string(col));
                // Half-way across but only 6% in from an edge, where the number in the middle does
                // not reach.
                EXPECT_TRUE(Shows(AtNode(picture, canvas, node, 0.5f, 0.06f), ThemeDataColors::TileColor()))
                    << "its face";
                DrawRect middle = InShot(picture, canvas, node.WorldRect());
                // Keeps the central 40% each way: a tile 100 pixels wide is searched from 30 to
                // 70, away from its border.
                middle = {middle.x + middle.w * 0.3f, middle.y + middle.h * 0.3f, middle.w * 0.4f,
                          middle.h * 0.4f};
                // The pixel taken from the face serves as the plain colour that the number must
                // stand out from.
                EXPECT_GT(CountMarked(picture, middle, AtNode(picture, canvas, node, 0.5f, 0.06f)), 0)
                    << "its number";
            }
        // Without this, a board whose tiles were all skipped would pass with nothing checked.
        if (!shot.midMove && !shot.wave) EXPECT_GT(tiles, 0);
        // Puts the first theme back, so the next shot or test does not inherit this one.
        ThemeController::RaiseOnThemeChanged(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardShots, ::testing::Values(0, 1));

} // namespace
} // namespace korvel
