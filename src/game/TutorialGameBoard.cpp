/*
 * Builds a small sample board under a parent node and pulses its numbered tiles in a loop. Build
 * turns a text template into codes, places the cells and fills `tile` in number order; it does not
 * start the motion. StartPulse, called after it, runs Tweening, which starts itself again at the
 * end of each cycle. DoKill breaks that loop and restores the scales.
 */
#include "game/TutorialGameBoard.h"

#include <algorithm>

#include "board/BoardText.h"
#include "board/GameValues.h"
#include "board/Generator.h"
#include "board/TweenTiles.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "log/GameLog.h"
#include "ui/UiBuild.h"

namespace korvel {

namespace {

// Shares of the pitch and of the cell: a pitch of 100 gives a cell of 92.5, a gap of 7.5 and a
// corner radius of 14.8.
constexpr float CELL_SHARE = 0.925f;
constexpr float CORNER_SHARE = 0.16f;

// A square of the target order of one game type, as board text.
std::vector<std::string> Square(int side, int gameType) {
    // Written out as text so that the square boards and the hand-written daily shape go through
    // the same parsing in Build.
    std::vector<int> order = Generator::GetList(side, side, gameType);
    BoardCodes codes{side, side, order};
    return BoardText::Write(codes);
}

} // namespace

std::vector<std::string> TutorialGameBoard::Template(int index) {
    switch (index) {
    case 1:
        return Square(3, 1);
    case 2:
        return Square(3, 2);
    case 3:
        // A daily shape: holes and a block anywhere, the numbers in reading order around them.
        return {"1,2,3,-1", "4,-2,5,6", "7,8,9,10", "-1,11,12,0"};
    default:
        return Square(3, 0);
    }
}

TutorialGameBoard& TutorialGameBoard::Build(Node& parent, int index) {
    Node& root = parent.AddChild("board");
    root.Stretch();
    auto& board = root.Add<TutorialGameBoard>();

    BoardCodes codes;
    // A template that cannot be parsed is logged and leaves an empty board: the node stays in the
    // parent, `tile` is empty and the returned reference is still valid.
    try {
        codes = BoardText::Parse(Template(index));
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::GAME(), "Tutorial board cannot be read:", index, e.what());
        return board;
    }
    Vec2 area = parent.Size();
    // The tighter direction sets the pitch, which keeps cells square, and the rest is split
    // evenly. A 3 by 3 board in 300 by 400 gets pitch min(100, 133.3) = 100, left 0 and top 50.
    // The parent must have its size by now.
    float pitch = std::min(area.x / float(codes.columns), area.y / float(codes.rows));
    float cell = pitch * CELL_SHARE;
    float left = (area.x - pitch * float(codes.columns)) / 2, top = (area.y - pitch * float(codes.rows)) / 2;
    // The board stands on its own slab in the grid's colour: on the dialog's card the tiles
    // read as a board, with gaps between them.
    float pad = pitch * (1 - CELL_SHARE);
    // The slab reaches one gap beyond the cells on each side, so it can pass the parent's edge: in
    // the 300 by 400 case it starts at -7.5 and is 315 wide.
    Node& slab = UiBuild::Place(root, "slab", left - pad, top - pad, pitch * float(codes.columns) + 2 * pad,
                                pitch * float(codes.rows) + 2 * pad);
    slab.Add<Image>([&](Image& image) {
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = cell * CORNER_SHARE + pad;
        image.raycastTarget = false;
    });
    UiBuild::ThemeColor(slab, "grid", "game");
    std::vector<std::pair<int, Node*>> numbered;
    for (int r = 0; r < codes.rows; ++r)
        for (int c = 0; c < codes.columns; ++c) {
            int code = codes.At(r, c);
            if (code == CODE_HOLE) continue;
            float x = left + pitch * float(c) + (pitch - cell) / 2,
                  y = top + pitch * float(r) + (pitch - cell) / 2;
            Node& ground = UiBuild::Place(root, "cell", x, y, cell, cell);
            ground.Add<Image>([&](Image& image) {
                image.shape = ImageShape::RoundedRect;
                image.cornerRadius = cell * CORNER_SHARE;
                image.raycastTarget = false;
            });
            UiBuild::ThemeColor(ground, "grid", "game");
            // The blank keeps its ground but gets no face, so it has nothing to pulse.
            if (code == CODE_BLANK) continue;
            // Tiles scale about their centre.
            Node& face = UiBuild::Place(root, code == CODE_BLOCK ? "block" : "tile", x, y, cell, cell);
            face.pivot = {0.5f, 0.5f};
            // Moving the pivot to the centre would shift the face off its ground, so it is moved
            // back by half a cell, right and down; y runs up, hence the minus.
            face.anchoredPosition += Vec2{cell / 2, -cell / 2};
            if (code == CODE_BLOCK) {
                UiBuild::Icon(face, "art/tile_block.svg", "gridOutline");
                // Skips the numbering below, so a block does not join the pulse.
                continue;
            }
            Node& background = face.AddChild("background");
            background.Stretch();
            background.Add<Image>([&](Image& image) {
                image.shape = ImageShape::Sprite;
                image.sprite = GameValues::Current().GetNumberBG();
                image.raycastTarget = false;
            });
            UiBuild::ThemeColor(background, "tile", "game");
            Node& label = face.AddChild("label");
            label.Stretch();
            label.Add<Text>([&](Text& text) {
                text.text = std::to_string(code);
                text.font = "NotoSans-Bold";
                text.fontSize = cell * 0.46f;
                text.wrap = false;
                text.followsTextSize = false;
            });
            UiBuild::ThemeColor(label, "tileNumber", "game");
            numbered.emplace_back(code, &face);
        }
    // Cells were visited in reading order, which need not be number order: a row read as 6, 5, 4
    // must pulse as 4, 5, 6.
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [number, node] : numbered)
        board.tile.push_back(node);
    return board;
}

// The sequence goes first, then each tile's own tweens, and the scale is reset last, so that no
// running tween overwrites it. The tiles are plain pointers and must still exist here, also when
// called from OnDestroy.
void TutorialGameBoard::DoKill() {
    sequence.Kill();
    for (Node* node : tile) {
        Tween::KillTweensOf(*node);
        node->localScale = {1, 1};
    }
}

void TutorialGameBoard::StartPulse() {
    Tweening(tile, FIRST_DELAY);
}

// Each cycle is a new sequence whose end callback starts the next, waiting 0.5 before the first
// and 1.25 before later ones. The callback goes through a component reference, so a board that has
// gone ends the loop.
void TutorialGameBoard::Tweening(const std::vector<Node*>& tiles, float delay) {
    ComponentRef<TutorialGameBoard> self(this);
    sequence = TweenTiles::DoByNumber(
        &tiles, {},
        [self] {
            if (TutorialGameBoard* board = self.Get()) board->Tweening(board->tile, CYCLE_PAUSE);
        },
        delay, DELAY_BY_TILE, PULSE_SCALE);
    // Done for each new sequence, since the binding belongs to the sequence and not to the member
    // that holds it.
    sequence.BindTo(GetNode());
}

} // namespace korvel
